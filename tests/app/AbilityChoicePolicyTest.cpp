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
    const Case cases[] = {
        {"first", true, AbilityChoicePolicy::Kind::First, {}},
        {"random", true, AbilityChoicePolicy::Kind::Random, {}},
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
        ASSERT_EQ(policy.has_value(), c.ok) << error;
        if (!c.ok) {
            EXPECT_NE(error.find("not an ability name"), std::string::npos);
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
    EXPECT_EQ(policy.Choose(offer), 2);  // Shield comes before Mine in the list
    const std::vector<A> mineOnly{A::Mine, A::Heal, A::SpeedUp};
    EXPECT_EQ(policy.Choose(mineOnly), 0);
    std::set<int> seen;
    const std::vector<A> none{A::Heal, A::SpeedUp, A::Critical};
    for (int i = 0; i < 200; ++i) {
        const int card = policy.Choose(none);
        ASSERT_GE(card, 0);
        ASSERT_LT(card, 3);
        seen.insert(card);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(policy.Choose({}), 0);
}

TEST(AbilityChoicePolicy, FirstAlwaysTheFirstCardRandomSameSeedSamePicks) {
    const std::vector<A> offer{A::Heal, A::Mine, A::Shield};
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

}  // namespace
}  // namespace qs::app
