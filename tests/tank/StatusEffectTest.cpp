/*
 * Checks the timed effects on an enemy cube: slows and stuns held by CrowdControlManager, and
 * damage over time from BurningController. StatusWorld sets round config values and makes one
 * cube; each test then applies effects, lets time pass, and reads the speed factor, the flags, the
 * effect states or the lost health. Sample times sit shortly before or after an expected change,
 * so altering a duration in the config means altering the waits too.
 */
#include <gtest/gtest.h>

#include "TankTestWorld.h"
#include "battle/BurningController.h"
#include "battle/CrowdControlManager.h"

namespace qs::test {
namespace {

// The values are set before the cube is made, and the expected numbers in the tests are worked out
// from them.
struct StatusWorld : TankTestWorld {
    StatusWorld() {
        // This is the share of speed that is left, not the share taken away: the sonic wave case
        // expects a factor of 0.4.
        config.shockWaveCubeSlowPer = 0.4f;
        config.pathOfFrostSlowPer = 0.5f;
        config.pathOfFrostSlotDuration = 1.5f;
        config.icicleDuration = 2.0f;
        config.thunderStormStunTime = 1.0f;
        config.lightningShieldStunTime = 1.5f;
        config.blazeBurningDuration = 2.0f;
        config.blazeBurningTick = 0.5f;
        config.blazeBurningDamageMultiply = 0.1f;
        // The fire storm values drive SetFlameNovaBurning: 3 s in ticks of 0.5 s give the six
        // ticks expected below.
        config.fireStormBurningDuration = 3.0f;
        config.fireStormBurningTick = 0.5f;
        config.fireStormBurningDamageMultiply = 0.2f;
        cube = Cube({8.0f, 0.0f, 8.0f});
        // cc and burn are shortcuts to the cube's own parts, so they are only useful while that
        // cube exists.
        cc = cube->crowdControlMgr;
        burn = cube->burningCtrl;
    }
    EnemyController* cube = nullptr;
    CrowdControlManager* cc = nullptr;
    BurningController* burn = nullptr;
};

// Each status alone: its speed factor right after, its flags, and when it has run out.
TEST(CrowdControl, EachStatusSlowsFlagsAndEnds) {
    struct Case {
        const char* name;
        void (CrowdControlManager::*apply)();
        float speedAfter;
        bool frozen, electrified;
        // For the sonic wave, 0.4 rises by 0.2 per second, so the missing 0.6 takes 3 s. The
        // others keep their factor until they run out.
        float lasts;  // s until the factor is 1 again (the sonic slow recovers gradually)
    };
    const Case cases[] = {
        {"sonic wave", &CrowdControlManager::SetSonicWaveSlow, 0.4f, false, false, 3.0f},
        {"path of frost", &CrowdControlManager::SetPathOfFrostSlow, 0.5f, true, false, 1.5f},
        {"icicle", &CrowdControlManager::SetIcicleSlow, 0.0f, true, false, 2.0f},
        {"thunder storm", &CrowdControlManager::SetThunderStormCC, 0.0f, false, true, 1.0f},
        {"lightning shield", &CrowdControlManager::SetLightningShieldCC, 0.0f, false, true, 1.5f},
        {"lightning bolt", &CrowdControlManager::SetLightningBoltCC, 1.0f, false, true, 0.12f},
    };
    for (const Case& c : cases) {
        StatusWorld w;
        (w.cc->*c.apply)();
        EXPECT_FLOAT_EQ(w.cc->GetCrowdControlMoveSpeed(), c.speedAfter) << c.name;
        EXPECT_EQ(w.cc->GetIsFrozen(), c.frozen) << c.name;
        EXPECT_EQ(w.cc->GetIsLightning(), c.electrified) << c.name;
        // Stops 0.06 s before the end, and the next wait goes 0.04 s past it, so an effect that is
        // clearly too short or too long fails.
        w.Seconds(c.lasts - 0.06f);
        // The lightning bolt leaves the speed at 1 from the start, so there is no slow to find
        // still running.
        if (c.speedAfter < 1.0f) {
            EXPECT_LT(w.cc->GetCrowdControlMoveSpeed(), 1.0f) << c.name << " still running";
        }
        w.Seconds(0.1f);
        EXPECT_FLOAT_EQ(w.cc->GetCrowdControlMoveSpeed(), 1.0f) << c.name;
        EXPECT_FALSE(w.cc->GetIsFrozen() || w.cc->GetIsLightning()) << c.name;
        EXPECT_FALSE(w.cc->freezingFxPlaying || w.cc->lightningShockFxPlaying) << c.name << ": effects stopped";
    }
}

// The icicle's zero hides the sonic factor but does not pause it. If recovery waited for the
// freeze to end, the last value would be about 0.42 and not 0.82.
TEST(CrowdControl, SonicSlowUnderAnIcicleFreezeRecoversAfterIt) {
    StatusWorld w;
    w.cc->SetIcicleSlow();
    w.cc->SetSonicWaveSlow();
    w.Seconds(1.0f);
    EXPECT_EQ(w.cc->GetCrowdControlMoveSpeed(), 0.0f);
    w.Seconds(1.1f);
    // The sonic factor has recovered by 0.2 per second meanwhile: 0.4 + 0.42.
    EXPECT_NEAR(w.cc->GetCrowdControlMoveSpeed(), 0.4f + 0.2f * 2.1f, 0.01f);
}

TEST(CrowdControl, AShorterStunNeverCutsALongerOneAndFrostStaysWhileEitherRuns) {
    StatusWorld w;
    w.cc->SetLightningShieldCC();  // 1.5 s
    w.Seconds(0.2f);
    w.cc->SetThunderStormCC();  // 1 s, shorter than the 1.3 s left
    // Both stuns share this one timer, which keeps the longer time. Overwriting it would leave 1.0
    // here.
    EXPECT_NEAR(w.cc->thunderStormParalyzeDuration, 1.3f, 0.03f);

    w.cc->SetPathOfFrostSlow();  // 1.5 s
    w.cc->SetIcicleSlow();       // 2 s
    // At 1.6 s the path of frost has been over for 0.1 s and the icicle has 0.4 s left, so the
    // shared frost effect must not stop with the first of them.
    w.Seconds(1.6f);
    EXPECT_TRUE(w.cc->GetIsFrozen());
    EXPECT_TRUE(w.cc->freezingFxPlaying) << "the icicle still runs";
    w.Seconds(0.5f);
    EXPECT_FALSE(w.cc->freezingFxPlaying);
}

TEST(CrowdControl, ACubeMovesByTheFactorAndAResetClearsEverything) {
    StatusWorld w;
    EnemyController* mover = w.enemies->CreateMonster(0.0f, 1.0e6f, 1, {-8.0f, 0.0f, -8.0f}, {1.0f, 0.0f, 0.0f}, 2.0f, false);
    mover->crowdControlMgr->SetPathOfFrostSlow();
    const float x0 = mover->transform().position().x;
    w.Seconds(1.0f);
    // Speed 2 at a factor of 0.5 for one second is 1 unit along x.
    EXPECT_NEAR(mover->transform().position().x - x0, 2.0f * 0.5f * 1.0f, 0.05f);
    mover->crowdControlMgr->ResetCrowdControl();
    EXPECT_FLOAT_EQ(mover->crowdControlMgr->GetCrowdControlMoveSpeed(), 1.0f);
    // The reset restores the factor at once, while the effect is checked after one more frame.
    w.Frames(1);
    EXPECT_FALSE(mover->crowdControlMgr->freezingFxPlaying) << "a reused cube shows no frost";
}

// Blaze does 10 × 1.5 × 0.1 = 1.5 per tick, 6 in total over four ticks; flame nova does 3 per
// tick, 18 over six.
TEST(Burning, TicksDealGunDamageTimesAttackUpTimesTheFactor) {
    struct Case {
        const char* name;
        void (BurningController::*apply)();
        float perTick;  // gun 10 × attack up 1.5 × factor
        int ticks;
    };
    const Case cases[] = {
        {"blaze", &BurningController::SetBlaze, 10.0f * 1.5f * 0.1f, 4},
        {"flame nova", &BurningController::SetFlameNovaBurning, 10.0f * 1.5f * 0.2f, 6},
    };
    for (const Case& c : cases) {
        StatusWorld w;
        w.tank->AddAbility(UserConfig::AbilityType::AttackUp);
        (w.burn->*c.apply)();
        EXPECT_TRUE(w.burn->GetIsBurning());
        // 0.44 s is just short of the first 0.5 s tick, so any loss by now would mean that
        // applying the burn deals damage itself.
        w.Seconds(0.44f);
        EXPECT_EQ(w.cube->hp, 1.0e6f) << c.name << ": the first tick after a full tick length";
        // Runs past the longest burn of 3 s, so the total includes the last tick and would show an
        // extra one.
        w.Seconds(4.0f);
        EXPECT_NEAR(1.0e6f - w.cube->hp, c.perTick * static_cast<float>(c.ticks), 0.01f) << c.name;
        EXPECT_FALSE(w.burn->GetIsBurning()) << c.name;
        EXPECT_FALSE(w.burn->burningFxPlaying) << c.name;
    }
}

// A refresh restores the full 2 s but keeps the 0.3 s already counted towards the next tick. That
// tick falls 0.2 s later; starting the count again would leave no damage after the final 0.25 s.
TEST(Burning, ARefreshKeepsTheTickPhaseAndBothBurnTogether) {
    StatusWorld w;
    w.burn->SetBlaze();
    w.Seconds(0.3f);
    w.burn->SetBlaze();
    EXPECT_NEAR(w.burn->blazeTickElapsedTime, 0.3f, 0.03f);
    EXPECT_FLOAT_EQ(w.burn->blazeBurningDuration, 2.0f);
    w.burn->SetFlameNovaBurning();
    w.Seconds(0.25f);
    EXPECT_NEAR(1.0e6f - w.cube->hp, 1.0f, 0.01f) << "one blaze tick of 10 × 0.1";
    // Clears both burns: a full second later the loss is still that single tick.
    w.burn->ResetBurning();
    EXPECT_FALSE(w.burn->GetIsBurning());
    w.Seconds(1.0f);
    EXPECT_NEAR(1.0e6f - w.cube->hp, 1.0f, 0.01f);
}

TEST(Burning, IsLostOnAnInvulnerableEnemyAndCanDestroyACube) {
    StatusWorld w;
    w.cube->invincibilityTime = 10.0f;
    w.burn->SetFlameNovaBurning();
    // Ticks fall due at 0.5 and 1.0 s, both within the 10 s of invulnerability, and they are lost
    // rather than saved up.
    w.Seconds(1.1f);
    EXPECT_EQ(w.cube->hp, 1.0e6f);
    EnemyController* weak = w.Cube({-8.0f, 0.0f, 8.0f}, 1.5f);
    weak->burningCtrl->SetFlameNovaBurning();
    // One tick is enough: 10 × 0.2 is 2 without the attack bonus, more than the cube's 1.5.
    w.Seconds(0.55f);
    EXPECT_FALSE(weak->IsEnabled) << "2 per tick takes a 1.5 hp cube";
}

}  // namespace
}  // namespace qs::test
