/*
 * Checks how the tank's gun turns held fire into shots, bullets, damage and sounds. Each test, or
 * each row of a table-driven test, builds its own TankTestWorld, sets abilities or config values,
 * then calls Fire and steps frames. Results are read from the gun's counters and cool-down, the
 * armory's bullet list and the tank's sound count. Firing has to be enabled before a shot is
 * expected, and time moves only when the test steps the world.
 */
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "TankTestWorld.h"
#include "tank/BulletController.h"

namespace qs::test {
namespace {

using Ability = UserConfig::AbilityType;

// Holds the trigger for `frames` frames (one physics step each) and counts the shots.
int ShotsWhileHeld(TankTestWorld& w, int frames) {
    // Counting from a baseline lets a test call this repeatedly on one world without including
    // earlier shots.
    const int before = w.Gun().shotCount;
    for (int i = 0; i < frames; ++i) {
        // Fire is only a request on each frame; the gun's cool-down and enable flag decide whether
        // shotCount rises.
        w.Gun().Fire();
        w.Frames(1);
    }
    return w.Gun().shotCount - before;
}

TEST(GunCadence, ShotsFollowTheCoolDownAndItsModifiers) {
    struct Case {
        const char* name;
        bool attackSpeedUp;
        bool frenzyRunning;
        float coolDown;  // expected time between shots
    };
    // The bonuses add up before they shorten the cool-down: both together give 0.5 * (1 - 0.7) =
    // 0.15 s, whereas multiplying them would give 0.21 s.
    const Case cases[] = {
        {"plain", false, false, 0.5f},
        {"attack speed up", true, false, 0.5f * (1.0f - 0.3f)},
        {"frenzy", false, true, 0.5f * (1.0f - 0.4f)},
        {"both", true, true, 0.5f * (1.0f - 0.3f - 0.4f)},
    };
    for (const Case& c : cases) {
        TankTestWorld w;
        w.Gun().SetIsFireEnable(true);
        if (c.attackSpeedUp) w.tank->AddAbility(Ability::AttackSpeedUp);
        if (c.frenzyRunning) {
            w.tank->AddAbility(Ability::Frenzy);
            w.Gun().SetOnFrenzy();
        }
        w.Frames(1);
        ASSERT_EQ(ShotsWhileHeld(w, 1), 1) << c.name << ": the first shot leaves at once";
        // The helper steps one frame after firing, so one frame has already been taken off the
        // fresh cool-down.
        EXPECT_NEAR(w.Gun().currentAttackCoolTime, c.coolDown - TankTestWorld::kFrame, 1e-4f) << c.name;
        // The count drops below zero on the frame after it runs out, then the next step fires.
        const int frames = 150;
        // The period is a whole number of frames plus one. With a 0.02 s frame, for example, 0.5 s
        // is 25 frames and the period 26. The 1e-3 keeps a quotient such as 24.9999 from being
        // floored to 24.
        const float period = (std::floor(c.coolDown / TankTestWorld::kFrame + 1e-3f) + 1.0f) * TankTestWorld::kFrame;
        const int expected = static_cast<int>(frames * TankTestWorld::kFrame / period);
        // The window opens partway through the cool-down of the first shot, so the count may
        // differ by one from the estimate.
        EXPECT_NEAR(ShotsWhileHeld(w, frames), expected, 1) << c.name;
    }
}

TEST(GunCadence, SpeedBonusesOfOneOrMoreFireOnEveryStep) {
    TankTestWorld w;
    // With the 0.4 from frenzy the bonuses reach 1.1, which makes the cool-down factor negative,
    // so no step has to wait.
    w.config.attackSpeedUpPer = 0.7f;
    w.Gun().SetIsFireEnable(true);
    w.tank->AddAbility(Ability::AttackSpeedUp);
    w.tank->AddAbility(Ability::Frenzy);
    w.Gun().SetOnFrenzy();
    w.Frames(1);
    EXPECT_EQ(ShotsWhileHeld(w, 20), 20);
}

TEST(GunCadence, CoolDownRunsWhileFiringIsDisabled) {
    TankTestWorld w;
    w.Gun().SetIsFireEnable(true);
    w.Frames(1);
    ASSERT_EQ(ShotsWhileHeld(w, 1), 1);
    w.Gun().SetIsFireEnable(false);
    // One second is twice the plain 0.5 s cool-down, enough to take the count below zero if it
    // keeps running.
    w.Seconds(1.0f);
    EXPECT_LT(w.Gun().currentAttackCoolTime, 0.0f);
    EXPECT_EQ(ShotsWhileHeld(w, 1), 0) << "disabled";
    w.Gun().SetIsFireEnable(true);
    EXPECT_EQ(ShotsWhileHeld(w, 1), 1) << "first shot of the next wave is not delayed";
}

TEST(GunBarrels, EachShotAbilityAddsItsBulletsWithItsDamage) {
    struct Case {
        const char* name;
        std::vector<Ability> abilities;
        // A multiset ignores the order in which bullets spawn but still counts duplicates, so a
        // missing or extra bullet fails the comparison.
        std::multiset<float> damages;  // per bullet, base damage 10
    };
    const Case cases[] = {
        {"plain", {}, {10.0f}},
        {"double", {Ability::DoubleShot}, {10.0f, 10.0f}},
        {"multi", {Ability::MultiShot}, {10.0f, 12.0f, 12.0f}},
        {"side", {Ability::SideShot}, {10.0f, 13.0f, 13.0f}},
        {"back", {Ability::BackShot}, {10.0f, 14.0f}},
        {"attack up", {Ability::AttackUp}, {15.0f}},
        {"all four barrels doubled",
         {Ability::DoubleShot, Ability::MultiShot, Ability::SideShot, Ability::BackShot},
         {10.0f, 10.0f, 12.0f, 12.0f, 12.0f, 12.0f, 13.0f, 13.0f, 13.0f, 13.0f, 14.0f, 14.0f}},
    };
    for (const Case& c : cases) {
        TankTestWorld w;
        for (Ability a : c.abilities) w.tank->AddAbility(a);
        w.Gun().SetIsFireEnable(true);
        w.Frames(1);
        w.Gun().Fire();
        std::multiset<float> damages;
        // Multiset equality compares floats exactly, so damage is rounded to two decimals to
        // remove multiplication error.
        for (const BulletController* b : w.armory->bulletList) damages.insert(std::round(b->damage * 100.0f) / 100.0f);
        EXPECT_EQ(damages, c.damages) << c.name;
        for (const BulletController* b : w.armory->bulletList)
            EXPECT_EQ(b->bulletColorIndex, w.Gun().attackUpPer > 0.0f ? 1 : 0) << c.name;
    }
}

TEST(GunBarrels, RampageAndTheBulletTalentRaiseShotDamage) {
    TankTestWorld w;
    w.config.technologyUpgradeValue[static_cast<int>(UserConfig::TalentType::ReinforceBullet)] = 5.0f;
    // The list needs its entries before one can be set by index; the other talents stay at level
    // 0.
    UserData::Instance().talentLevelList.assign(12, 0);
    UserData::Instance().talentLevelList[static_cast<int>(UserConfig::TalentType::ReinforceBullet)] = 2;
    w.tank->AddAbility(Ability::Rampage);
    // Level 2 at 5 percent per level gives 1 + 0.10 = 1.1.
    EXPECT_FLOAT_EQ(w.Gun().GetTotalAttackUpPer(), 1.1f) << "rampage idle until a contact";
    w.Gun().CollisionToEnemy();
    // Rampage multiplies the talent factor, giving 1.76; adding the two bonuses would give 1.7.
    EXPECT_FLOAT_EQ(w.Gun().GetTotalAttackUpPer(), 1.6f * 1.1f);
}

TEST(GunCountedAbilities, TriggerOnTheFirstShotAndThenEveryRequiredCount) {
    TankTestWorld w;
    w.tank->AddAbility(Ability::Mine);
    w.Gun().SetIsFireEnable(true);
    std::vector<int> countsAfterShots;
    for (int shot = 0; shot < 7; ++shot) {
        // Forcing the count below zero makes every Fire call shoot without stepping frames, so
        // only the shot number drives the mine counter.
        w.Gun().currentAttackCoolTime = -1.0f;
        w.Gun().Fire();
        countsAfterShots.push_back(w.Gun().currentMineFireCount);
    }
    // Triggers (reset to 3) on shots 1, 4 and 7.
    EXPECT_EQ(countsAfterShots, (std::vector<int>{3, 2, 1, 3, 2, 1, 3}));
}

// Every shot asks for the shot sound; a gun faster than the sound's interval is heard at
// that interval, not once per shot.
TEST(GunCadence, TheShotSoundFollowsTheShotsUpToItsRate) {
    struct Case {
        float attackSpeed;  // s between shots
        int frames;
    } cases[] = {{0.5f, 100}, {0.02f, 100}};
    for (const Case& c : cases) {
        TankTestWorld w;
        w.config.attackSpeed = c.attackSpeed;
        w.Gun().SetIsFireEnable(true);
        const int shots = ShotsWhileHeld(w, c.frames);
        const int plays = w.tank->fireSfxPlays;
        const float seconds = static_cast<float>(c.frames) * TankTestWorld::kFrame;
        EXPECT_GT(shots, 0);
        EXPECT_LE(plays, shots);
        // The extra one allows for a sound at the very start, before a full interval has passed.
        EXPECT_LE(plays, static_cast<int>(seconds / TankController::kFireSfxInterval) + 1);
        if (c.attackSpeed > TankController::kFireSfxInterval) EXPECT_EQ(plays, shots) << "a slow gun: every shot";
        else EXPECT_LT(plays, shots) << "a fast gun: fewer sounds than shots";
    }
}

}  // namespace
}  // namespace qs::test
