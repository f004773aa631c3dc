/*
 * Checks which abilities may be offered for a given stage, wave, tank and set of earlier choices,
 * and how up to three cards are drawn from them. CandidateSet runs the rules and hands back a set,
 * so the cases can compare membership alone. The eleven abilities of stage 1, wave 1 and tank 0
 * serve as the reference for both the rules and the draws. Draws use fixed seeds, so a failure
 * repeats on the next run.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/runtime/Random.h"
#include "tank/AbilityOffer.h"

namespace qs::test {
namespace {

using A = UserConfig::AbilityType;
using Set = std::set<A>;

// The request holds the chosen flags, stage, wave and tank in that order, and null flags mean that
// nothing was chosen yet. Candidates must come in ascending enum order, which is checked here
// because the set would hide a wrong order.
Set CandidateSet(const AbilityOffer::Request& r) {
    std::vector<A> out;
    AbilityOffer::Candidates(r, out);
    EXPECT_TRUE(std::is_sorted(out.begin(), out.end()));
    return Set(out.begin(), out.end());
}

const Set kStageOneFirstTank{A::MultiShot, A::DoubleShot, A::SideShot, A::BackShot,      A::Furry,      A::PiercingShot,
                             A::AttackUp,  A::Critical,   A::AttackSpeedUp, A::SpeedUp, A::BigSizeBullet};

// An ability in neither list of a case is left open. The cases sit on both sides of a limit:
// GuardianTurret is missing at stage 3 and there at stage 4, Heal is missing at wave 4 and there
// at wave 5.
TEST(AbilityOfferRules, WhichAbilitiesMayBeOffered) {
    struct Case {
        const char* name;
        int stage, wave, tank;
        Set mustHave, mustLack;
    };
    const Case cases[] = {
        {"stage 1 wave 1 first tank", 1, 1, 0, kStageOneFirstTank,
         {A::Heal, A::Shield, A::LightningShield, A::Mine, A::GuardianTurret, A::Frenzy, A::FlameNova, A::Shuriken}},
        {"another tank keeps shields and mines on stage 1", 1, 1, 1, {A::Shield, A::LightningShield, A::Mine}, {}},
        {"stage 2 first tank gets shields and mines", 2, 1, 0, {A::Shield, A::Mine}, {A::MinigunDrone}},
        {"row 0 locked up to stage 3", 3, 1, 0, {}, {A::GuardianTurret, A::MinigunDrone, A::RadiationBulletDrone}},
        {"row 0 from stage 4", 4, 1, 0, {A::GuardianTurret, A::MinigunDrone, A::RadiationBulletDrone}, {A::FlameNova}},
        {"row 1 from stage 6", 6, 1, 0, {A::FlameNova, A::Icicle, A::ThunderStorm}, {A::Shuriken}},
        {"row 2 from stage 8", 8, 1, 0, {A::Shuriken, A::RevolveShuriken, A::BouncingShuriken}, {A::Rampage}},
        {"row 3 from stage 12", 12, 1, 0, {A::Rampage, A::EscapeSystem, A::Frenzy}, {}},
        {"no heal up to wave 4", 5, 4, 0, {}, {A::Heal}},
        {"heal from wave 5", 5, 5, 0, {A::Heal}, {}},
        {"heal before the extra gold wave", 5, 11, 0, {A::Heal}, {}},
    };
    for (const Case& c : cases) {
        const Set got = CandidateSet({nullptr, c.stage, c.wave, c.tank});
        for (A a : c.mustHave) EXPECT_TRUE(got.count(a)) << c.name << ": missing " << static_cast<int>(a);
        for (A a : c.mustLack) EXPECT_FALSE(got.count(a)) << c.name << ": has " << static_cast<int>(a);
    }
    EXPECT_EQ(CandidateSet({nullptr, 1, 1, 0}), kStageOneFirstTank);
    // Late enough for every lock to be open: 27 candidates, as many as the chosen array has flags.
    EXPECT_EQ(CandidateSet({nullptr, 12, 5, 0}).size(), 27u);
}

TEST(AbilityOfferRules, ChosenAbilitiesAreNotOfferedAgain) {
    // Flags are indexed by the enum's integer value, so the array must have room for the highest
    // one.
    std::array<bool, 27> chosen{};
    chosen[static_cast<int>(A::MultiShot)] = true;
    chosen[static_cast<int>(A::SpeedUp)] = true;
    const Set got = CandidateSet({&chosen, 1, 1, 0});
    EXPECT_EQ(got.size(), kStageOneFirstTank.size() - 2);
    EXPECT_FALSE(got.count(A::MultiShot));
    EXPECT_FALSE(got.count(A::SpeedUp));
}

TEST(AbilityOfferDraw, ThreeDifferentCardsFromTheCandidates) {
    engine::Random random(7);
    std::vector<A> scratch;
    std::set<A> seen;
    // 200 rounds of three cards make 600 picks from eleven abilities, plenty for each to turn up
    // at least once.
    for (int round = 0; round < 200; ++round) {
        std::array<A, 3> cards{};
        ASSERT_EQ(AbilityOffer::Draw({nullptr, 1, 1, 0}, random, cards, scratch), 3);
        EXPECT_EQ(Set(cards.begin(), cards.end()).size(), 3u);
        for (A a : cards) {
            EXPECT_TRUE(kStageOneFirstTank.count(a));
            seen.insert(a);
        }
    }
    EXPECT_EQ(seen, kStageOneFirstTank) << "every candidate comes up";
}

TEST(AbilityOfferDraw, FewCandidatesGiveFewerCardsAndNoneGivesHeal) {
    engine::Random random(1);
    std::vector<A> scratch;
    std::array<A, 3> cards{};
    std::array<bool, 27> chosen{};
    chosen.fill(true);
    chosen[static_cast<int>(A::Critical)] = false;
    chosen[static_cast<int>(A::Furry)] = false;
    EXPECT_EQ(AbilityOffer::Draw({&chosen, 1, 1, 0}, random, cards, scratch), 2);
    // Only the first two slots are compared, because Draw returned 2 and the third holds no drawn
    // card.
    EXPECT_EQ(Set(cards.begin(), cards.begin() + 2), (Set{A::Critical, A::Furry}));
    // Heal is marked as chosen too, so the single card below is the fallback for an empty list and
    // not an ordinary candidate.
    chosen.fill(true);
    ASSERT_EQ(AbilityOffer::Draw({&chosen, 1, 1, 0}, random, cards, scratch), 1);
    EXPECT_EQ(cards[0], A::Heal);
}

TEST(AbilityOfferDraw, TightestOrdinaryCaseStillFillsThreeCards) {
    // First stage, first tank, wave 10 after nine picks without Heal: two plus Heal remain.
    std::array<bool, 27> chosen{};
    // The set iterates in enum order, so the nine lowest values are marked. Of eleven abilities
    // two remain, and wave 10 is late enough to add Heal, which makes exactly three.
    int picked = 0;
    for (A a : kStageOneFirstTank)
        if (picked < 9) chosen[static_cast<int>(a)] = true, ++picked;
    engine::Random random(3);
    std::vector<A> scratch;
    std::array<A, 3> cards{};
    EXPECT_EQ(AbilityOffer::Draw({&chosen, 1, 10, 0}, random, cards, scratch), 3);
    EXPECT_TRUE(Set(cards.begin(), cards.end()).count(A::Heal));
}

}  // namespace
}  // namespace qs::test
