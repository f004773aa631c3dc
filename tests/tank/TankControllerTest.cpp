/*
 * Checks the main tank's rules in a small battle world: contact with cubes, hit points,
 * invincibility, death and revival, abilities, driving and the gift box. Hits come either from a
 * cube placed on the tank, which takes the whole path through physics and contact, or straight
 * from AddHp, which skips the contact. Results are read from the tank, the HUD and the battle
 * flow's counters. The expected numbers rest on the world's 100 hit points, cube damage of 10 and
 * 0.02 s frames, and a hit makes the tank invincible for a while, so a second hit needs a wait
 * first.
 */
#include <gtest/gtest.h>

#include "TankTestWorld.h"
#include "battle/BattlefieldBuilder.h"
#include "battle/InGameGiftController.h"
#include "engine/physics/Collider.h"

namespace qs::test {
namespace {

using Ability = UserConfig::AbilityType;

// A tier-2 cube deals 10 × 2 = 20, which leaves 80 of 100. The cube's 50 hit points play no part:
// the contact itself removes it.
TEST(TankContact, CubeTouchingTheTankCostsTheCubeDamageAndDestroysTheCube) {
    TankTestWorld w;
    EnemyController* cube = w.Cube({0.6f, 0.0f, 0.0f}, 50.0f, 2);
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.tank->CurrentHp, 100.0f - 20.0f);  // stage 1: cube damage × tier
    EXPECT_FALSE(cube->IsEnabled);
    EXPECT_TRUE(w.enemies->EnemyList().empty());
    EXPECT_EQ(w.hud->hpText, "80 / 100");
    EXPECT_FLOAT_EQ(w.hud->hpGauge, 0.8f);
}

TEST(TankContact, SquaresMustOverlapStrictly) {
    // Tank half size 0.5, tier-1 cube half size 0.5: touching edges at distance 1 is no contact.
    TankTestWorld w;
    w.Cube({1.0f, 0.0f, 0.0f});
    w.Cube({0.0f, 0.0f, -1.0f});
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.tank->CurrentHp, 100.0f);
    // Both cubes are still listed, so a mere touch has not used them up either.
    EXPECT_EQ(w.enemies->EnemyList().size(), 2u);
}

// The first contact costs 10 and starts the invincibility, so the second one in the same step does
// no damage and leaves its cube alive, yet still restarts the buffs. Icon slot 2 is Rampage's, the
// third of the three buffs.
TEST(TankContact, SecondCubeInTheSameStepOnlyRestartsBuffs) {
    TankTestWorld w;
    w.tank->AddAbility(Ability::Rampage);
    EnemyController* first = w.Cube({0.5f, 0.0f, 0.0f});
    EnemyController* second = w.Cube({-0.5f, 0.0f, 0.0f});
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.tank->CurrentHp, 90.0f);
    EXPECT_FALSE(first->IsEnabled);
    EXPECT_TRUE(second->IsEnabled) << "no OnCollisionToTank during invincibility";
    EXPECT_EQ(w.hud->abilityIconFxCount[2], 2) << "rampage restarted by both contacts";
}

// The time is 0.5 s plus 0.5 s per talent level: level 3 gives 0.5 + 1.5 = 2 s. A hit 0.1 s before
// the end must be ignored and must not restart the time, or the last hit, 0.1 s after the end,
// would be ignored too.
TEST(TankContact, InvincibilityLastsByTalentAndThenLetsTheNextHitThrough) {
    struct Case {
        int talentLevel;
        float expected;
    };
    for (const Case c : {Case{0, 0.5f}, Case{1, 1.0f}, Case{3, 2.0f}}) {
        TankTestWorld w;
        UserData::Instance().talentLevelList.assign(12, 0);
        UserData::Instance().talentLevelList[static_cast<int>(UserConfig::TalentType::UpgradeInvincibility)] =
            c.talentLevel;
        w.tank->AddHp(-10.0f);
        EXPECT_FLOAT_EQ(w.tank->invincibilityTime, c.expected) << "level " << c.talentLevel;
        // The model's emission is the visible sign of invincibility: 1 while it lasts, 0 after it.
        EXPECT_FLOAT_EQ(w.tank->TankModel()->emissionRatio, 1.0f);
        w.Seconds(c.expected - 0.1f);
        w.tank->AddHp(-10.0f);
        EXPECT_FLOAT_EQ(w.tank->CurrentHp, 90.0f) << "ignored while invincible";
        w.Seconds(0.2f);
        EXPECT_FLOAT_EQ(w.tank->TankModel()->emissionRatio, 0.0f);
        w.tank->AddHp(-10.0f);
        EXPECT_FLOAT_EQ(w.tank->CurrentHp, 80.0f);
    }
}

// 40 - 27.8 leaves 12.2, shown as 13, so a tank that still lives does not read as 0.
TEST(TankHp, HealStopsAtMaximumAndTextRoundsUp) {
    TankTestWorld w;
    w.tank->SetTankStat(40.0f, 1.0f, 5.0f);
    w.tank->AddHp(-27.8f);
    EXPECT_EQ(w.hud->hpText, "13 / 40");
    w.tank->AddHp(1000.0f);
    EXPECT_FLOAT_EQ(w.tank->CurrentHp, 40.0f);
    EXPECT_EQ(w.hud->hpText, "40 / 40");
}

// The armour cuts the hit of 50 by 2 × 10 % to 40, leaving 60. Self repair is reckoned from the
// raw 50, not the reduced 40: 2 × 5 % of it is 5, so the tank ends at 65. The wait of 6 s covers
// the five seconds of repair.
TEST(TankHp, ArmourTalentReducesDamageAndSelfRepairReturnsAShareOverFiveSeconds) {
    TankTestWorld w;
    w.config.technologyUpgradeValue[static_cast<int>(UserConfig::TalentType::ReinforceArmour)] = 10.0f;
    w.config.technologyUpgradeValue[static_cast<int>(UserConfig::TalentType::SelfRepair)] = 5.0f;
    auto& talents = UserData::Instance().talentLevelList;
    talents.assign(12, 0);
    talents[static_cast<int>(UserConfig::TalentType::ReinforceArmour)] = 2;  // −20 %
    talents[static_cast<int>(UserConfig::TalentType::SelfRepair)] = 2;       // 10 % of the raw hit back
    w.tank->AddHp(-50.0f);
    EXPECT_FLOAT_EQ(w.tank->CurrentHp, 60.0f);
    EXPECT_FLOAT_EQ(w.tank->selfRepairDamage, 5.0f);
    w.Seconds(6.0f);
    EXPECT_NEAR(w.tank->CurrentHp, 65.0f, 0.05f);
}

// The hit of 150 would leave -50, but the value stops at 0. Game over is reported once, between
// 0.9 s and 1.1 s after the death, so the tank can be seen destroyed first.
TEST(TankHp, DeathStopsTheTankAndReportsGameOverAfterOneSecond) {
    TankTestWorld w;
    w.Gun().SetIsFireEnable(true);
    w.tank->Motor()->SetIsMoveEnable(true);
    w.tank->AddHp(-150.0f);
    EXPECT_TRUE(w.tank->IsDie);
    EXPECT_FLOAT_EQ(w.tank->CurrentHp, 0.0f);
    EXPECT_FALSE(w.Gun().IsFireEnabled);
    EXPECT_FALSE(w.tank->Motor()->IsMoveEnable);
    EXPECT_EQ(w.tank->TankModel()->color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    w.tank->AddHp(50.0f);
    EXPECT_FLOAT_EQ(w.tank->CurrentHp, 0.0f) << "no heal while destroyed";
    w.Seconds(0.9f);
    EXPECT_EQ(w.game->gameOverCount, 0);
    w.Seconds(0.2f);
    EXPECT_EQ(w.game->gameOverCount, 1);
}

TEST(TankHp, ReviveWithAnEmptyListFinishesTheWave) {
    TankTestWorld w;
    w.game->WaveIndex = 6;  // repairs are offered during a wave
    w.tank->AddHp(-150.0f);
    // Read after the death, so that the difference below counts just what the repair does. With no
    // cube left, no later kill could end the wave, so the repair has to.
    const int finishes = w.game->waveFinishCount;
    w.tank->ProcessEmergencyRepair();
    EXPECT_FALSE(w.tank->IsDie);
    // Half of the 100 maximum comes back, with 3 s of invincibility in place of the usual 0.5 s.
    EXPECT_FLOAT_EQ(w.tank->CurrentHp, 50.0f);
    EXPECT_FLOAT_EQ(w.tank->invincibilityTime, 3.0f);
    EXPECT_TRUE(w.Gun().IsFireEnabled);
    EXPECT_EQ(w.game->waveFinishCount, finishes + 1);
}

// The hit of 30 takes 5 s off the wave, 20 to 15, and the HUD is told the new time.
TEST(TankHp, ExtraGoldWaveHitsCostTimeNotHitPoints) {
    TankTestWorld w;
    w.game->IsExtraGoldWave = true;
    w.game->ExtraGoldWaveTime = 20.0f;
    w.tank->AddHp(-30.0f);
    EXPECT_FLOAT_EQ(w.tank->CurrentHp, 100.0f);
    EXPECT_FLOAT_EQ(w.game->ExtraGoldWaveTime, 15.0f);
    EXPECT_FLOAT_EQ(w.hud->extraGoldRemainTime, 15.0f);
    w.tank->AddHp(10.0f);
    EXPECT_FLOAT_EQ(w.game->ExtraGoldWaveTime, 15.0f) << "heals are free";
}

TEST(TankAbilities, ImmediateEffectsOfChosenAbilities) {
    TankTestWorld w;
    w.tank->AddHp(-60.0f);
    w.tank->AddAbility(Ability::Heal);
    // 100 - 60 = 40, and Heal adds a quarter of the maximum, 25.
    EXPECT_FLOAT_EQ(w.tank->CurrentHp, 65.0f);
    EXPECT_FALSE(w.tank->IsAbilitySelected(Ability::Heal)) << "Heal stays on offer";

    w.tank->AddAbility(Ability::SpeedUp);
    EXPECT_TRUE(w.tank->IsAbilitySelected(Ability::SpeedUp));
    EXPECT_FLOAT_EQ(w.tank->Motor()->MoveSpeed, 5.0f * 1.2f);
    EXPECT_TRUE(w.tank->speedUpTrail->activeSelf());

    w.tank->AddAbility(Ability::AttackUp);
    EXPECT_FLOAT_EQ(w.Gun().attackUpPer, 0.5f);
    for (Ability buffType : {Ability::EscapeSystem, Ability::Frenzy, Ability::Rampage}) {
        w.tank->AddAbility(buffType);
        // The three buff icons are indexed by ability value less 21.
        EXPECT_TRUE(w.hud->abilityIconShown[static_cast<int>(buffType) - 21]);
    }
    w.tank->AddAbility(Ability::SwarmMissile);  // unique: no flag, nothing breaks
    EXPECT_FALSE(w.tank->IsAbilitySelected(Ability::SwarmMissile));

    w.tank->AbilityReset();
    for (int i = 0; i < 27; ++i) EXPECT_FALSE(w.tank->IsAbilitySelected(static_cast<Ability>(i)));
}

// The contact raises the speed from 5 to 5 × 1.5 = 7.5 for 3 s; the wait of 3.1 s steps just past
// the end, and the motor must then be back at 5.
TEST(TankAbilities, EscapeSystemBoostsSpeedOnContactAndRunsOutWhileFighting) {
    TankTestWorld w;
    w.tank->AddAbility(Ability::EscapeSystem);
    w.Gun().SetIsFireEnable(true);
    EXPECT_FLOAT_EQ(w.tank->GetMoveSpeedUpPer(), 1.0f);
    w.Cube({0.3f, 0.0f, 0.0f});
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.tank->GetMoveSpeedUpPer(), 1.5f);
    EXPECT_FLOAT_EQ(w.tank->Motor()->MoveSpeed, 7.5f);
    w.Seconds(3.1f);
    EXPECT_FLOAT_EQ(w.tank->GetMoveSpeedUpPer(), 1.0f);
    EXPECT_FLOAT_EQ(w.tank->Motor()->MoveSpeed, 5.0f);
}

TEST(TankAbilities, ResetTankStateClearsTheBattle) {
    TankTestWorld w;
    w.tank->AddAbility(Ability::SpeedUp);
    w.tank->AddAbility(Ability::AttackUp);
    w.Gun().SetIsFireEnable(true);
    // Set by hand so that the reset has something to clear.
    w.tank->IsInGameGiftGet = true;
    w.tank->ResetTankState(1);
    EXPECT_FALSE(w.Gun().IsFireEnabled);
    EXPECT_FLOAT_EQ(w.Gun().attackUpPer, 0.0f);
    EXPECT_FLOAT_EQ(w.tank->speedUpPer, 0.0f);
    EXPECT_FALSE(w.tank->IsInGameGiftGet);
    EXPECT_FALSE(w.tank->speedUpTrail->activeSelf());
    EXPECT_EQ(w.tank->TankModel()->turretDirection, glm::vec3(0.0f, 0.0f, 1.0f));
}

TEST(TankMotorTest, MovesAtFullSpeedWhateverTheDirectionLengthAndStaysOnTheGround) {
    TankTestWorld w;
    // With the joypad still attached, it could set the motor's direction as well as the test.
    w.joypad->SetTank(nullptr);  // drive the motor directly
    TankMotor& motor = *w.tank->Motor();
    motor.SetIsMoveEnable(true);
    // A direction of length 0.001 still gives 5 units in one second, because its length does not
    // scale the speed.
    motor.SetMoveDirection({0.001f, 0.0f, 0.0f});
    w.Seconds(1.0f);
    EXPECT_NEAR(w.tank->transform().position().x, 5.0f, 1e-3f);
    // Straight up has no part on the ground, so the tank neither drives nor rises.
    motor.SetMoveDirection({0.0f, 1.0f, 0.0f});
    w.Seconds(1.0f);
    EXPECT_NEAR(w.tank->transform().position().x, 5.0f, 1e-3f);
    EXPECT_FLOAT_EQ(w.tank->transform().position().y, 0.0f);
    motor.SetMoveDirection({0.0f, 0.0f, 1.0f});
    w.Seconds(10.0f);
    // Ten seconds at speed 5 would carry it 50 units; it stops half its size, 0.5, short of the
    // map edge.
    EXPECT_FLOAT_EQ(w.tank->transform().position().z, w.game->MapHeight - 0.5f) << "held in by the wall";
}

}  // namespace
}  // namespace qs::test

namespace qs::test {
namespace {

// The order matters: the hit comes before the move, so the tank arrives while its trigger square
// is off. Five frames are 0.1 s, inside the 0.5 s of invincibility; 0.6 s more goes past it, and
// the box is then taken although the tank has not moved again.
TEST(TankPickUp, DrivingOntoTheGiftBoxTakesItButNotWhileInvincible) {
    TankTestWorld w;
    InGameGiftController* gift = BattlefieldBuilder::BuildGiftBox(w.world);
    w.Frames(2);
    EXPECT_FALSE(w.tank->IsInGameGiftGet) << "a hidden box is not there to take, wherever it is parked";
    gift->SetOnGiftBox({3.0f, 0.0f, 0.0f});
    w.tank->AddHp(-1.0f);  // invincible for 0.5 s: the tank's trigger square is off
    EXPECT_FALSE(w.tank->localCollider->enabled());
    w.tank->transform().SetPosition({2.5f, 0.0f, 0.0f});
    w.Frames(5);
    EXPECT_FALSE(w.tank->IsInGameGiftGet);
    EXPECT_TRUE(gift->GetIsActive());
    w.Seconds(0.6f);
    EXPECT_TRUE(w.tank->IsInGameGiftGet);
    EXPECT_FALSE(gift->GetIsActive());
}

}  // namespace
}  // namespace qs::test
