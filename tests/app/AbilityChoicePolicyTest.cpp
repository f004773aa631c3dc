/*
 * Checks how an ability policy is parsed from text and how it picks a card from an offer. Parsing
 * gives either a policy or an error text; choosing gives the index of a card in the offer, not the
 * ability itself. The list, first and random kinds need only the offer, while the greedy kind also
 * needs the config values and the tank's situation, and falls back to the first card without them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/autoplay/AbilityChoicePolicy.h"

namespace qs::app {
namespace {

using A = UserConfig::AbilityType;

TEST(AbilityChoicePolicy, ParsesThePoliciesAndRefusesUnknownNames) {
    struct Case {
        const char* text;
        bool ok;
        AbilityChoicePolicy::Kind kind;
        std::vector<A> wanted;
    };
    // Names must match exactly, case included: "first" and "Mine" pass while "First" and "mine"
    // fail. One bad item refuses the whole list, be it an empty one between or after commas or one
    // with a leading space.
    const Case cases[] = {
        {"first", true, AbilityChoicePolicy::Kind::First, {}},
        {"random", true, AbilityChoicePolicy::Kind::Random, {}},
        {"greedy", true, AbilityChoicePolicy::Kind::Greedy, {}},
        {"Shuriken", true, AbilityChoicePolicy::Kind::List, {A::Shuriken}},
        {"Mine,MultiShot,PathOfFrost", true, AbilityChoicePolicy::Kind::List, {A::Mine, A::MultiShot, A::PathOfFrost}},
        {"Mine,,Heal", false, {}, {}},
        {"Mine,", false, {}, {}},
        {"mine", false, {}, {}},
        {"First", false, {}, {}},
        {"Mine, Heal", false, {}, {}},
        {"Count", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto policy = AbilityChoicePolicy::Parse(c.text, error);
        // This has to stop the test on a mismatch, because the lines below read through the
        // optional.
        ASSERT_EQ(policy.has_value(), c.ok) << error;
        if (!c.ok) {
            EXPECT_NE(error.find("not an ability name"), std::string::npos);
            // A refused text has no policy to look at, so the kind and list in its row are
            // placeholders that are not compared.
            continue;
        }
        EXPECT_EQ(policy->kind, c.kind);
        EXPECT_EQ(policy->wanted, c.wanted);
    }
}

TEST(AbilityChoicePolicy, ListTakesTheFirstListedNameOnOfferElseARandomCard) {
    std::string error;
    auto policy = *AbilityChoicePolicy::Parse("Icicle,Shield,Mine", error);
    const std::vector<A> offer{A::Heal, A::Mine, A::Shield};
    // Icicle is not on offer, so the next listed name, Shield, wins at index 2, although Mine
    // stands earlier in the offer at index 1.
    EXPECT_EQ(policy.Choose(offer), 2);  // Shield comes before Mine in the list
    const std::vector<A> mineOnly{A::Mine, A::Heal, A::SpeedUp};
    EXPECT_EQ(policy.Choose(mineOnly), 0);
    std::set<int> seen;
    const std::vector<A> none{A::Heal, A::SpeedUp, A::Critical};
    // No listed name is on offer here, so each call draws at random; 200 draws over three cards
    // make it practically certain that an even draw shows each one.
    for (int i = 0; i < 200; ++i) {
        const int card = policy.Choose(none);
        ASSERT_GE(card, 0);
        ASSERT_LT(card, 3);
        seen.insert(card);
    }
    EXPECT_EQ(seen.size(), 3u);
    // An empty offer also gives 0, which is no valid index into it, so a caller must check for
    // emptiness itself.
    EXPECT_EQ(policy.Choose({}), 0);
}

TEST(AbilityChoicePolicy, FirstAlwaysTheFirstCardRandomSameSeedSamePicks) {
    const std::vector<A> offer{A::Heal, A::Mine, A::Shield};
    // A policy built without arguments is the first-card kind.
    AbilityChoicePolicy first;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(first.Choose(offer), 0);
    AbilityChoicePolicy a(AbilityChoicePolicy::Kind::Random), b(AbilityChoicePolicy::Kind::Random);
    a.SetSeed(42);
    b.SetSeed(42);
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        const int card = a.Choose(offer);
        EXPECT_EQ(card, b.Choose(offer));
        seen.insert(card);
    }
    EXPECT_EQ(seen.size(), 3u);
}

// A few ability values of the kind the shipped file holds; the rest stay 0 (worthless).
UserConfig SomeAbilities() {
    UserConfig c;
    c.attackSpeed = 0.3f;
    c.multishotDamagePer = -0.3f;
    c.backShotDamagePer = -0.2f;
    c.sideShotDamagePer = -0.4f;
    c.attackUpPer = 0.3f;
    c.healPer = 0.35f;
    c.speedUpPer = 0.2f;
    c.shieldRegenTime = 8.0f;
    c.shurikenDamageMultiply = 1.5f;
    c.shurikenRequiredAttackCount = 6;
    return c;
}

TEST(AbilityChoicePolicy, GreedyTakesTheCardWorthMostToTheTankNow) {
    const UserConfig config = SomeAbilities();
    // Turns a list of abilities into the flags that a situation holds, one per ability, indexed by
    // the enum's value.
    const auto picked = [](std::vector<A> list) {
        AbilitySituation now;
        for (A a : list) now.picked[static_cast<std::size_t>(a)] = true;
        return now.picked;
    };
    struct Case {
        const char* what;
        float hp;
        int wave;
        std::vector<A> before;
        std::vector<A> offer;
        A expected;
    };
    // In each row the expected card is not the first one offered, so a policy that merely fell
    // back to index 0 would fail them all.
    const Case cases[] = {
        {"unhurt: more damage beats a heal and a shield", 1.0f, 3, {}, {A::Heal, A::Shield, A::AttackUp}, A::AttackUp},
        {"badly hurt late: the heal", 0.2f, 8, {}, {A::SideShot, A::Heal, A::BackShot}, A::Heal},
        {"hurt: a shield beats a back barrel", 0.4f, 6, {}, {A::BackShot, A::Shield}, A::Shield},
        {"the front spread beats the back barrel", 1.0f, 2, {}, {A::BackShot, A::MultiShot}, A::MultiShot},
        {"an ability the values leave at 0 is not taken", 1.0f, 2, {}, {A::Mine, A::SpeedUp}, A::SpeedUp},
        // A second full bullet nearly doubles a single barrel, but beside four barrels it adds
        // less than the attack boost that multiplies all of them.
        {"a barrel on a narrow gun", 1.0f, 5, {}, {A::AttackUp, A::DoubleShot}, A::DoubleShot},
        {"a multiplier on a wide gun", 1.0f, 5, {A::MultiShot, A::SideShot, A::BackShot, A::Furry},
         {A::DoubleShot, A::AttackUp}, A::AttackUp},
    };
    AbilityChoicePolicy greedy(AbilityChoicePolicy::Kind::Greedy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AbilitySituation now;
        now.hpFraction = c.hp;
        now.wave = c.wave;
        now.picked = picked(c.before);
        const int card = greedy.Choose(c.offer, &config, now);
        EXPECT_EQ(c.offer[static_cast<std::size_t>(card)], c.expected);
    }
    // The heal is worth only what it can restore: nothing to an unhurt tank.
    AbilitySituation full;
    EXPECT_EQ(AbilityValue(config, full, A::Heal), 0.0f);
    // Without the loaded values it cannot weigh anything and takes the first card.
    const std::vector<A> offer{A::BackShot, A::AttackUp};
    EXPECT_EQ(greedy.Choose(offer), 0);
}

}  // namespace
}  // namespace qs::app
