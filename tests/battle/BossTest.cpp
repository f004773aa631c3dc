// The boss kinds on a headless battlefield with the real tank: arrival, the cubes they release
// when hit, their attacks and telegraphs, death and the end of the boss wave; the extra gold
// wave's golden boss, its clock, its hit penalty and its payment.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

#include "../core/TempStore.h"
#include "BossBattle.h"
#include "battle/AbilitySelectUIController.h"
#include "battle/StageClearUIController.h"
#include "battle/bosses/BossAttackColliderController.h"
#include "battle/bosses/BossController.h"
#include "battle/bosses/BossExplosionController.h"
#include "battle/bosses/BossTemplateBuilder.h"
#include "battle/bosses/DashBossController.h"
#include "battle/bosses/ExtraGoldBossController.h"
#include "battle/bosses/ExtraGoldMode.h"
#include "battle/bosses/LaserBossController.h"
#include "battle/bosses/TinyBossController.h"
#include "core/NConstants.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/LineRenderer.h"
#include "tank/GameHudController.h"
#include "tank/TankAssembly.h"
#include "tank/TankController.h"
#include "tank/TankMotor.h"
#include "tank/TankWeaponController.h"

namespace qs::test {
namespace {

// Equality is built from the two ordering operators: two amounts are the same when neither is
// greater than the other.
bool Same(const UnlimitInt& a, const UnlimitInt& b) { return !(a > b) && !(a < b); }

TEST(BossArrival, EveryKindArrivesStillButHittableAndGrowsIn) {
    struct Case {
        int index;
        BT kind;
        // Multiplies a wave hit point base of 100, so index 3 with factor 20 must arrive with 2000
        // hit points.
        float hpFactor;
        bool golden;
    };
    const Case cases[] = {{1, BT::Dash, 10.0f, false},
                          {3, BT::Chaser, 20.0f, false},
                          {4, BT::Laser, 30.0f, false},
                          {6, BT::Tiny, 10.0f, false},
                          {9, BT::ExtraGold, 10.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        BossBattle b;
        // Taken before the summon. The last check of the loop adds the released cubes back to the
        // pool and must reach this number again, which shows that the cubes are drawn from the
        // pool and the boss itself is not.
        const std::size_t reserve = b.enemies->reserveEnemyList.size();
        auto* boss = b.Summon<BossEnemyController>(c.index, c.kind);
        ASSERT_NE(boss, nullptr);
        ASSERT_EQ(b.enemies->EnemyList().size(), 1u);
        EXPECT_EQ(b.enemies->EnemyList().front(), boss);
        EXPECT_EQ(boss->tier, NConstants::bossTier);
        EXPECT_FLOAT_EQ(boss->maxHp, 100.0f * c.hpFactor);
        EXPECT_FLOAT_EQ(boss->enemySize, NConstants::bossSize * 0.5f);
        EXPECT_EQ(boss->baseColor, c.golden ? glm::vec4(1.0f) : NConstants::bossColor);
        EXPECT_TRUE(boss->IsEnabled);
        EXPECT_FLOAT_EQ(boss->modelSide, 0.0f);

        const glm::vec3 start = boss->transform().position();
        // The two runs bracket the arrival: after 2.3 s the boss has reached full size but has not
        // moved, and 0.6 s later, 2.9 s in, it must have left its starting point.
        b.Run(2.3f);
        EXPECT_EQ(boss->transform().position(), start) << "moved during its arrival";
        EXPECT_NEAR(boss->modelSide, NConstants::bossSize, 1e-4f);
        boss->AddHp(-1.0f, true, glm::vec3(0, 0, 1));
        EXPECT_FLOAT_EQ(boss->hp, boss->maxHp - 1.0f) << "not hittable during its arrival";
        b.Run(0.6f);
        EXPECT_GT(glm::length(boss->transform().position() - start), 0.01f) << "still after its arrival";
        EXPECT_EQ(b.enemies->reserveEnemyList.size() + static_cast<std::size_t>(b.CubesInList()), reserve);
    }
}

TEST(BossRelease, ChaserReleasesOnePairPerHitAtMostSixFromFull) {
    BossBattle b;
    auto* chaser = b.Summon<BossController>(3, BT::Chaser);
    b.Hit(*chaser, 1.0f);
    EXPECT_EQ(b.CubesInList(), 2) << "the first hit releases two cubes";
    EXPECT_EQ(chaser->releasedPairs, 1);

    // A blow from 82 % to 1 %: still one pair, however far it went.
    b.Hit(*chaser, chaser->hp - chaser->maxHp * 0.01f);
    EXPECT_EQ(chaser->releasedPairs, 2);

    // Killing from full in many small hits: pairs below 100, 82, 64, 46, 28 and 10 %.
    BossBattle c;
    auto* full = c.Summon<BossController>(3, BT::Chaser);
    int hits = 0;
    // The cap only keeps a boss that fails to die from hanging the test. At 3 % a hit, about 34
    // hits are enough.
    while (full->IsEnabled && hits < 1000) {
        c.Hit(*full, full->maxHp * 0.03f);
        ++hits;
    }
    EXPECT_FALSE(full->IsEnabled);
    EXPECT_EQ(full->releasedPairs, 6);
    // Six pairs of two. Were a threshold to release twice, or the killing blow to release an extra
    // pair, this count would show it.
    EXPECT_EQ(c.CubesInList(), 12);
    for (int tier : c.CubeTiers()) EXPECT_TRUE(tier == 3 || tier == 4) << tier;
}

TEST(BossRelease, HitsDuringTheTenthOfASecondAfterAReleaseAreDropped) {
    BossBattle b;
    auto* chaser = b.Summon<BossController>(3, BT::Chaser);
    // AddHp is called directly with no time run in between, so the second hit falls inside the
    // window that the first one opened. It is dropped whole, not reduced, and the same hit counts
    // in full 0.12 s later.
    chaser->AddHp(-1.0f, false, glm::vec3(1, 0, 0));
    const float after = chaser->hp;
    chaser->AddHp(-50.0f, false, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(chaser->hp, after);
    b.Run(0.12f);
    chaser->AddHp(-50.0f, false, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(chaser->hp, after - 50.0f);
}

TEST(BossRelease, ReleasedCubesLeaveAtRightAnglesWithHalfTheWaveHp) {
    BossBattle b;
    auto* tiny = b.Summon<TinyBossController>(6, BT::Tiny);
    // The hit comes along x, so a right angle to it on the ground means plus or minus z. The loop
    // therefore checks the size of direction.z and accepts either sign.
    tiny->AddHp(-1.0f, false, glm::vec3(1, 0, 0));
    ASSERT_EQ(b.CubesInList(), 2);
    for (const EnemyController* e : b.enemies->EnemyList()) {
        // The list holds the boss as well as its two cubes, and the cube expectations do not apply
        // to it.
        if (e == tiny) continue;
        EXPECT_NEAR(std::abs(e->direction.z), 1.0f, 1e-5f);
        // Half of the wave's 100 hit points, not half of the boss's own, which are ten times as
        // many for this kind.
        EXPECT_FLOAT_EQ(e->maxHp, 50.0f);
        EXPECT_TRUE(e->IsEnabled);
        EXPECT_GE(e->DefaultMoveSpeed, 5.0f);
    }
}

TEST(ChaserBoss, SlowerOnEarlyStagesAndRunsAtTheTank) {
    struct Case {
        int stage;
        float speed;
    };
    // With a base speed of 2.0 the rows fit a loss of 0.1 for each stage below 9: stage 4 loses
    // 0.5 and gives 1.5, stage 8 loses 0.1 and gives 1.9. Stages 9 and 20 run at the full speed.
    for (const Case& c : {Case{4, 1.5f}, Case{8, 1.9f}, Case{9, 2.0f}, Case{20, 2.0f}}) {
        SCOPED_TRACE(c.stage);
        EXPECT_FLOAT_EQ(BossController::ChaseSpeed(2.0f, c.stage), c.speed);
    }
    BossBattle b;
    // Set ahead of the summon, so stage 4 is in force from the boss's first moment and the speed
    // of 1.5 from the table can be expected below.
    b.flow->StageIndex = 4;
    auto* chaser = b.Summon<BossController>(3, BT::Chaser, glm::vec3(6.0f, 0.0f, 6.0f));
    // Boss and tank share the same z, so the way to the tank is straight along negative x and one
    // component of the direction is enough to check.
    b.PlaceTank(glm::vec3(-6.0f, 0.0f, 6.0f));
    b.Run(3.0f);
    EXPECT_FLOAT_EQ(chaser->DefaultMoveSpeed, 1.5f);
    EXPECT_LT(chaser->transform().position().x, 6.0f);
    EXPECT_NEAR(chaser->direction.x, -1.0f, 0.05f);

    // The contact is reported by hand instead of driving the two together. The boss must then
    // rest: it is still in place after 0.9 s and has moved on by 1.2 s.
    chaser->OnCollisionToTank(glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(chaser->hp, chaser->maxHp) << "contact costs the boss nothing";
    const glm::vec3 stopped = chaser->transform().position();
    b.Run(0.9f);
    EXPECT_EQ(chaser->transform().position(), stopped);
    b.Run(0.3f);
    EXPECT_NE(chaser->transform().position(), stopped);
}

TEST(TinyBoss, GrowsAndSlowsWithTheDamageTaken) {
    struct Case {
        float hpLeft;  // fraction
        float side;
        float speed;
    };
    const Case cases[] = {{0.5f, 7.75f, 6.0f}, {0.37f, 8.855f, 5.0f}, {0.2f, 10.3f, 5.0f}, {0.0f, 12.0f, 5.0f}};
    for (const Case& c : cases) {
        // The fraction is scaled to 1000 hit points, so 0.37 means 370 left and 63 % damage. A
        // result one percent off would shift the side by 0.085, far beyond the tolerance of the
        // next check.
        const int d = TinyBossController::DamagePercent(c.hpLeft * 1000.0f, 1000.0f);
        EXPECT_NEAR(TinyBossController::SideFor(d), c.side, 1e-4f) << c.hpLeft;
        EXPECT_FLOAT_EQ(TinyBossController::SpeedFor(10.0f, d), c.speed) << c.hpLeft;
    }

    BossBattle b;
    auto* tiny = b.Summon<TinyBossController>(6, BT::Tiny);
    // The growth of the arrival must be over first, or it would still be changing modelSide when
    // the effect of the damage is measured.
    b.Run(2.6f);
    EXPECT_FLOAT_EQ(tiny->DefaultMoveSpeed, 10.0f);
    // Exactly 50 % damage, so the live boss has to show the first row of the table above: side
    // 7.75, speed 6, and an enemySize of half the side.
    b.Hit(*tiny, tiny->maxHp * 0.5f);
    EXPECT_FLOAT_EQ(tiny->modelSide, 7.75f);
    EXPECT_FLOAT_EQ(tiny->enemySize, 7.75f * 0.5f);
    EXPECT_FLOAT_EQ(tiny->currentMoveSpeed, 6.0f);
    EXPECT_FLOAT_EQ(tiny->AttackDamage, b.config.GetBossDamage(b.config.bossDmgMgnB));
}

TEST(TinyBoss, TouchStopsItForASecondAndHitsMeanwhileDoNotSpeedItUp) {
    BossBattle b;
    auto* tiny = b.Summon<TinyBossController>(6, BT::Tiny);
    b.Run(2.6f);
    tiny->OnCollisionToTank(glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(tiny->currentMoveSpeed, 0.0f);
    // A hit normally sets the speed anew from the damage taken. During the stop after a touch it
    // must leave the speed at 0, or shooting the boss would set it moving early.
    tiny->AddHp(-tiny->maxHp * 0.1f, false, glm::vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(tiny->currentMoveSpeed, 0.0f);
    const glm::vec3 stopped = tiny->transform().position();
    b.Run(0.9f);
    EXPECT_EQ(tiny->transform().position(), stopped);
    // 0.9 s and 0.2 s bracket the one second stop: unmoved at 0.9 s, running again at 1.1 s.
    b.Run(0.2f);
    EXPECT_FALSE(tiny->isSpeedDelay);
    EXPECT_GT(tiny->currentMoveSpeed, 0.0f);
}

TEST(TinyBoss, StartsEveryWaveSmallAgain) {
    BossBattle b;
    auto* tiny = b.Summon<TinyBossController>(6, BT::Tiny);
    b.Run(2.6f);
    b.Hit(*tiny, tiny->maxHp * 0.9f);
    // 90 % damage gives 3.5 + 7.65 = 11.15, so the boss is clearly swollen before the reset.
    EXPECT_GT(tiny->modelSide, 11.0f);
    b.enemies->EnemyReset();
    // The result is ignored and the checks go on through the first pointer. That relies on the
    // second summon bringing back the same boss object, which is also why its old size could carry
    // over.
    b.Summon<TinyBossController>(6, BT::Tiny);
    b.Run(1.6f);
    EXPECT_FLOAT_EQ(tiny->modelSide, NConstants::bossSize);
    EXPECT_FLOAT_EQ(tiny->enemySize, NConstants::bossSize * 0.5f);
}

// Killing the boss ends the wave only when its released cubes are gone too; it earns no gold,
// is not pooled, and its debris explosion and death sound play.
TEST(BossDeath, WaveEndsWithTheLastReleasedCubeAndTheExplosionPlays) {
    struct Case {
        int index;
        BT kind;
    };
    for (const Case& c : {Case{1, BT::Dash}, Case{3, BT::Chaser}, Case{4, BT::Laser}, Case{6, BT::Tiny}}) {
        SCOPED_TRACE(c.index);
        BossBattle b;
        const std::size_t reserve = b.enemies->reserveEnemyList.size();
        auto* boss = b.Summon<BossEnemyController>(c.index, c.kind);
        // Sums the plays over the whole set of explosion effects, because the test does not know
        // which of them the death will pick. The sum after the kill must be higher by exactly one.
        const int playsBefore = [&] {
            int n = 0;
            for (engine::GameObject* e : b.fx->Elements(FxManager::FxSet::BossExplosion))
                n += e->GetComponent<BossExplosionController>()->plays;
            return n;
        }();
        // Two blows, the second far more than what is left. For the kinds that release on damage
        // each blow gives one pair, which makes the four cubes expected below.
        b.Hit(*boss, boss->maxHp * 0.5f);
        b.Hit(*boss, boss->maxHp);
        EXPECT_FALSE(boss->IsEnabled);
        EXPECT_FALSE(boss->gameObject().activeSelf());
        EXPECT_EQ(b.flow->EliminateCount, 0);
        int plays = 0;
        for (engine::GameObject* e : b.fx->Elements(FxManager::FxSet::BossExplosion))
            plays += e->GetComponent<BossExplosionController>()->plays;
        EXPECT_EQ(plays, playsBefore + 1);

        const int cubes = b.CubesInList();
        if (c.kind == BT::Dash) {
            EXPECT_EQ(cubes, 0) << "damage never releases cubes from the Dash boss";
            // With no cubes left behind, the death of the Dash boss alone finishes the wave, so
            // the steps about clearing cubes are skipped for it.
            EXPECT_EQ(b.flow->waveFinishCount, 1);
            continue;
        }
        EXPECT_EQ(cubes, 4);
        EXPECT_EQ(b.flow->waveFinishCount, 0);
        b.ClearCubes();
        EXPECT_EQ(b.flow->waveFinishCount, 1);
        // Back to the starting number: the four cubes have returned to the pool and the dead boss
        // has not been added to it.
        EXPECT_EQ(b.enemies->reserveEnemyList.size(), reserve);
    }
}

TEST(BossDeath, DebrisFliesOutwardsAfterTheBlast) {
    BossBattle b;
    auto* boss = b.Summon<BossController>(3, BT::Chaser);
    b.Hit(*boss, boss->maxHp * 2.0f);
    BossExplosionController* played = nullptr;
    // Looks for the one effect that has played; the others in the set have no plays and their
    // pieces say nothing about this death.
    for (engine::GameObject* e : b.fx->Elements(FxManager::FxSet::BossExplosion))
        if (e->GetComponent<BossExplosionController>()->plays > 0) played = e->GetComponent<BossExplosionController>();
    ASSERT_NE(played, nullptr);
    ASSERT_FALSE(played->debris.empty());
    EXPECT_EQ(played->debris[0]->localPosition(), played->pos[0]) << "pieces hold still for 0.3 s";
    b.Run(1.4f);
    for (std::size_t i = 0; i < played->debris.size(); ++i) {
        // Projects each piece's displacement onto its own outward direction, so only travel away
        // from the blast counts. The distance is between 20 and 30 units, with 0.1 of slack at
        // either end.
        const float out = glm::dot(played->debris[i]->localPosition() - played->pos[i], played->dir[i]);
        EXPECT_GE(out, 19.9f);
        EXPECT_LE(out, 30.1f);
    }
}

// The runs add up from the summon: still drifting at 4.4 s, aiming by 4.6 s, still aiming at 6.0 s
// and charging by 6.15 s. The telegraph line has its two points only while aiming, and the higher
// damage starts with the charge.
TEST(DashBoss, DriftsThenAimsForHalfASecondAndAHalfThenCharges) {
    BossBattle b;
    auto* dash = b.Summon<DashBossController>(1, BT::Dash, glm::vec3(0.0f, 0.0f, 0.0f));
    b.PlaceTank(glm::vec3(-9.0f, 0.0f, 0.0f));
    b.Run(2.5f + 1.9f);
    EXPECT_EQ(dash->dashDir, DashBossController::DashDirection::Direction);
    b.Run(0.2f);
    ASSERT_EQ(dash->dashDir, DashBossController::DashDirection::Stay);
    EXPECT_FLOAT_EQ(dash->currentMoveSpeed, 0.0f);
    ASSERT_NE(dash->tempLineRenderer, nullptr);
    EXPECT_EQ(dash->tempLineRenderer->PositionCount(), 2) << "the charge is telegraphed";
    const glm::vec3 toTank = glm::normalize(b.tank->CurrentPosition - dash->transform().position());
    EXPECT_NEAR(dash->direction.x, toTank.x, 1e-3f);
    EXPECT_FLOAT_EQ(dash->AttackDamage, dash->defaultDamage);

    b.Run(1.4f);
    EXPECT_EQ(dash->dashDir, DashBossController::DashDirection::Stay);
    b.Run(0.15f);
    ASSERT_EQ(dash->dashDir, DashBossController::DashDirection::Chasing);
    EXPECT_EQ(dash->tempLineRenderer->PositionCount(), 0);
    EXPECT_FLOAT_EQ(dash->DefaultMoveSpeed, b.config.bossMoveSpeedC);
    EXPECT_FLOAT_EQ(dash->AttackDamage, dash->dashDamage);
}

TEST(DashBoss, ChargeIntoAWallReleasesCubesAndRests) {
    BossBattle b;
    auto* dash = b.Summon<DashBossController>(1, BT::Dash, glm::vec3(0.0f, 0.0f, 0.0f));
    b.Run(2.6f);
    // The drift and the aim are skipped by hand: the boss is put just short of the wall, pointed
    // at it, switched to the charge and given the charge speed. The 0.1 s that follows is then
    // enough for the impact.
    dash->transform().SetPosition(glm::vec3(13.4f, 0.0f, 0.0f));
    dash->direction = glm::vec3(1.0f, 0.0f, 0.0f);
    dash->DashChasing();
    dash->SetDefaultSpeed(b.config.bossMoveSpeedC);
    b.Run(0.1f);
    EXPECT_EQ(dash->wallHits, 1);
    EXPECT_EQ(dash->dashDir, DashBossController::DashDirection::Direction);
    EXPECT_EQ(b.CubesInList(), 2);
    for (int tier : b.CubeTiers()) EXPECT_TRUE(tier == 2 || tier == 3) << tier;
    EXPECT_FLOAT_EQ(dash->AttackDamage, dash->defaultDamage);
    const glm::vec3 resting = dash->transform().position();
    // The rest outlasts these 1.7 s. Within the next 0.2 s the boss is back at its drifting speed,
    // so the cycle can begin again.
    b.Run(1.7f);
    EXPECT_EQ(dash->transform().position(), resting);
    b.Run(0.2f);
    EXPECT_FLOAT_EQ(dash->DefaultMoveSpeed, b.config.bossMoveSpeedA);
}

TEST(DashBoss, TouchingTheTankWhileChargingHurtsMoreAndCostsTheBossNothing) {
    BossBattle b;
    auto* dash = b.Summon<DashBossController>(1, BT::Dash, glm::vec3(0.0f, 0.0f, 0.0f));
    b.Run(2.6f);
    dash->DashChasing();
    // The tank is placed into the boss only once the charge is on, so the contact is dealt at the
    // charge damage. Placed earlier, it could have been touched at the normal damage.
    b.PlaceTank(glm::vec3(0.5f, 0.0f, 0.0f));
    const float before = b.tank->CurrentHp;
    b.Run(0.05f);
    // An exact match over several frames of overlap: the touch is paid once, not once per frame.
    EXPECT_FLOAT_EQ(before - b.tank->CurrentHp, dash->dashDamage);
    EXPECT_FLOAT_EQ(dash->hp, dash->maxHp);
    // Hitting the tank releases a pair just as hitting a wall does, and it also ends the charge.
    EXPECT_EQ(b.CubesInList(), 2);
    EXPECT_EQ(dash->dashDir, DashBossController::DashDirection::Direction);
    b.Run(0.05f);
    EXPECT_FLOAT_EQ(dash->AttackDamage, dash->defaultDamage);
    // Without this the damage check above would prove nothing, since both values could be the
    // same.
    EXPECT_GT(dash->dashDamage, dash->defaultDamage);
}

TEST(LaserBoss, BeamsWarnThenHurtOnlyDuringTheBurn) {
    BossBattle b;
    // Set before the summon, so the zone's damage can be compared with a multiplier the test
    // itself has chosen.
    b.config.bossDmgMgnA = 4.0f;
    auto* laser = b.Summon<LaserBossController>(4, BT::Laser, glm::vec3(0.0f, 0.0f, 0.0f));
    BossAttackColliderController* zone = laser->attackCollider[0];
    ASSERT_NE(zone, nullptr);
    EXPECT_FLOAT_EQ(zone->attackDamage, b.config.GetBossDamage(4.0f));
    // Puts the boss's own next attack far out of reach, so the Attack call below is the only one
    // that runs.
    laser->currentAttackCoolTime = 1e6f;
    b.Run(2.6f);
    laser->SetDefaultSpeed(0.0f);  // hold still so the test can stand in a beam
    laser->Attack();
    b.Run(0.1f);
    EXPECT_FLOAT_EQ(laser->laserTransform[0]->localScale().z, 0.01f) << "a thin warning line first";
    // Stand the tank in the first beam's path, wherever it points now, and keep it there.
    auto standInBeam = [&] {
        // The beam runs along the zone's local x axis. Turned into world space and flattened to
        // the ground, it gives a spot 6 units from the boss that lies in the beam. It is worked
        // out anew each frame because the beam may have turned.
        const glm::vec3 axis = zone->transform().rotation() * glm::vec3(1, 0, 0);
        b.PlaceTank(laser->transform().position() + glm::normalize(glm::vec3(axis.x, 0, axis.z)) * 6.0f);
    };
    const float full = b.tank->CurrentHp;
    for (int i = 0; i < 60; ++i) {  // the rest of the warning
        standInBeam();
        b.Frame();
    }
    EXPECT_FLOAT_EQ(b.tank->CurrentHp, full) << "the warning line hurts no one";
    // The warning gives way to the burn within these frames: the beam grows from 0.01 to 0.1 thick
    // and the tank loses one hit's worth, though it stands in the beam throughout.
    for (int i = 0; i < 30; ++i) {
        standInBeam();
        b.Frame();
    }
    EXPECT_FLOAT_EQ(laser->laserTransform[0]->localScale().z, 0.1f);
    EXPECT_FLOAT_EQ(full - b.tank->CurrentHp, zone->attackDamage);
    // The zone stops hurting before the beam is gone from view: it is off after these 4 s, and the
    // beam's length is down to 0 after a further 1.6 s.
    b.Run(4.0f);
    EXPECT_FALSE(zone->isOn);
    b.Run(1.6f);
    EXPECT_FLOAT_EQ(laser->laserTransform[0]->localScale().x, 0.0f);
}

TEST(LaserBoss, DeathDuringAnAttackPutsTheBeamsOut) {
    BossBattle b;
    auto* laser = b.Summon<LaserBossController>(4, BT::Laser);
    b.Run(2.6f);
    laser->Attack();
    b.Run(2.0f);
    ASSERT_TRUE(laser->attackCollider[0]->isOn);
    // Clears any protection left on the boss, so the killing blow below cannot be dropped.
    laser->invincibilityTime = 0.0f;
    laser->AddHp(-laser->maxHp * 2.0f, false, glm::vec3(0, 0, 1));
    // No frame runs between the blow and these checks, so the beams must be put out within the
    // death itself and not by a later update.
    EXPECT_FALSE(laser->IsEnabled);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(laser->attackCollider[i]->isOn);
        EXPECT_FLOAT_EQ(laser->laserTransform[i]->localScale().x, 0.0f);
    }
}

TEST(LaserBoss, FirstAttackAtHalfTheCoolTimeThenEveryCoolTimePlusFiveAndAHalf) {
    BossBattle b;
    auto* laser = b.Summon<LaserBossController>(4, BT::Laser);
    laser->attackCoolTime = 10.0f;
    laser->currentAttackCoolTime = 5.0f;
    b.Run(4.9f);
    EXPECT_EQ(laser->attacksStarted, 0);
    b.Run(0.2f);
    EXPECT_EQ(laser->attacksStarted, 1);
    b.Run(15.3f);
    EXPECT_EQ(laser->attacksStarted, 1);
    b.Run(0.3f);
    EXPECT_EQ(laser->attacksStarted, 2);
}

// The golden boss of the extra gold wave, with the clock started as the battle flow does.
class ExtraGoldBattle : public BossBattle {
public:
    ExtraGoldBossController* boss = nullptr;
    ExtraGoldBattle() {
        // The time-out settles the wave straight from the callback, so a test that runs the clock
        // down gets the payout without building any screen. The callback is in place before Begin
        // starts the clock.
        ExtraGoldMode::Instance->onTimeUp = [] { ExtraGoldMode::Instance->Finish(1.0f); };
        ExtraGoldMode::Instance->Begin();
        boss = Summon<ExtraGoldBossController>(9, BT::ExtraGold);
    }
};

TEST(ExtraGoldBoss, EveryHitCountsOneCoinWhileAtMostAHundredCoinsFly) {
    ExtraGoldBattle b;
    for (int i = 0; i < 200; ++i) {
        b.boss->AddHp(-1.0f, false, glm::vec3(0, 0, 1));
        // Hits shortly after a release are dropped, so the protection is cleared each time.
        // Otherwise fewer than 200 hits would count.
        b.boss->invincibilityTime = 0.0f;
    }
    EXPECT_TRUE(Same(ExtraGoldMode::Instance->extraWaveGold, UnlimitInt(200.0f, 0)));
    // The gold and the flying coins are counted apart: 200 hits earn 200, but only 100 coins are
    // kept as effects.
    EXPECT_EQ(b.boss->goldPopFxList.size(), 100u);
    EXPECT_LE(b.boss->gearFxList.size(), 10u);
    EXPECT_EQ(static_cast<int>(b.boss->gearFxList.size()) <= ExtraGoldMode::Instance->extraGear, true);
}

// Where a coin pops and how the debris spins are looks only: they draw from the presentation
// stream, so the gameplay stream (and with it what a seed plays) is the same with or without them.
TEST(PresentationRandom, CoinSpotsAndDebrisDrawFromThePresentationStream) {
    ExtraGoldBattle b;
    b.Run(3.0f);  // the boss has arrived
    // A copy of the stream, not a reference. The test makes the same draws on it that the coins
    // should make, and equal states at the end mean that no draw was missing, extra or taken from
    // elsewhere.
    engine::Random looks = b.world.presentationRandom();
    for (int i = 0; i < 20; ++i) {
        b.boss->AddHp(-1.0f, false, glm::vec3(0, 0, 1));
        b.boss->invincibilityTime = 0.0f;
        looks.Range(0.0f, 6.2831853f);  // each coin's spot: an angle and a radius
        looks.Value();
    }
    EXPECT_EQ(b.world.presentationRandom().GetState().state, looks.GetState().state);

    auto* chaser = b.Summon<BossController>(3, BT::Chaser);
    b.Run(3.0f);
    b.Hit(*chaser, chaser->maxHp * 2.0f);
    BossExplosionController* played = nullptr;
    for (engine::GameObject* e : b.fx->Elements(FxManager::FxSet::BossExplosion))
        if (e->GetComponent<BossExplosionController>()->plays > 0) played = e->GetComponent<BossExplosionController>();
    ASSERT_NE(played, nullptr);
    // Copied again after the kill, so the draws of the coins and of the chaser's time on the field
    // are left out and only those of the flying debris are compared.
    looks = b.world.presentationRandom();
    b.Run(1.0f);  // the debris flies: a distance and a spin per piece
    // Four draws per piece cover its distance and its spin. The run of 1 s is long enough for the
    // pieces to end their 0.3 s hold and make them.
    for (std::size_t i = 0; i < played->debris.size() && i < played->pos.size(); ++i)
        for (int draw = 0; draw < 4; ++draw) looks.Value();
    EXPECT_EQ(b.world.presentationRandom().GetState().state, looks.GetState().state);
}

TEST(ExtraGoldBoss, NeverDiesAndKeepsReleasingEveryEighteenPercent) {
    ExtraGoldBattle b;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int pairs = b.boss->releasedPairs;
        // Ten hits of 10 % empty the boss once. Pairs come at the hits down to 90, 80, 60, 40 and
        // 20 %, and the sixth by the time it reaches 0. The second round must give six again, so
        // the thresholds start over with the refilled hit points.
        for (int i = 0; i < 10; ++i) b.Hit(*b.boss, b.boss->maxHp * 0.1f);
        EXPECT_TRUE(b.boss->IsEnabled);
        EXPECT_FLOAT_EQ(b.boss->hp, b.boss->maxHp) << "whole again at 0 hit points";
        EXPECT_EQ(b.boss->releasedPairs - pairs, 6);
    }
    b.ClearCubes();
    // Cubes cleared in this wave count neither as eliminations nor as earned gold; only the boss
    // is left in the list.
    EXPECT_EQ(b.flow->EliminateCount, 0);
    EXPECT_TRUE(Same(b.flow->EarnedGold, UnlimitInt()));
    EXPECT_EQ(b.enemies->EnemyList().size(), 1u);
}

// The whole flow after a stage-4 clear: banner, the wave-11 choice, the clock, the closing, and
// the stage-clear screen that names the stage that was cleared (not the one before it).
TEST(ExtraGoldClock, ScreenAfterTheWaveNamesTheClearedStage) {
    BossBattle b;
    AbilitySelectUIController* choice = AbilitySelectUIController::Build(b.world);
    StageClearUIController* clear = StageClearUIController::Build(b.world);
    UserData::Instance().currentStage = 4;
    b.flow->StartWave(4, 10, false);
    b.flow->WaveIndex = 10;       // the boss wave under way
    b.flow->ProcessWaveFinish();  // and emptied
    b.Run(2.5f);
    // The saved stage has already moved on to 5 while the extra wave is still to come. The clear
    // screen therefore cannot simply show the current stage; it has to name stage 4.
    ASSERT_EQ(UserData::Instance().currentStage, 5);
    ASSERT_EQ(choice->shownWave, 11);
    // Picking the ability is what starts the extra gold wave, so the clock is run only after this.
    choice->SelectAbility(0);
    ASSERT_TRUE(b.flow->IsExtraGoldWave);
    b.Run(ExtraGoldMode::kWaveTime + 4.5f);
    EXPECT_TRUE(clear->isExtraMode);
    EXPECT_EQ(clear->shownStage, 4);
}

TEST(ExtraGoldClock, HitsTheTankTakesCostFiveSecondsAndHealsNothing) {
    ExtraGoldBattle b;
    EXPECT_FLOAT_EQ(b.flow->ExtraGoldWaveTime, ExtraGoldMode::kWaveTime);
    const float hp = b.tank->CurrentHp;
    // Three touches of the boss in the first seconds (the tank's invincibility between them).
    for (int i = 0; i < 3; ++i) {
        // One frame on top of the boss is one touch. The tank is then parked in a far corner for
        // 0.6 s, so its invincibility runs out before the next touch.
        b.PlaceTank(b.boss->transform().position());
        b.Frame();
        b.PlaceTank(glm::vec3(-9.0f, 0.0f, -7.0f));
        b.Run(0.6f);
    }
    const float elapsed = 3.0f * (0.6f + BattleWorld::kFrame);
    // Three touches at 5 s each cost 15 s, on top of the time that really passed. Leaving out the
    // three single frames, that is 33 - 15 - 1.8 = 16.2 s left.
    EXPECT_NEAR(b.flow->ExtraGoldWaveTime, 33.0f - 15.0f - elapsed, 0.05f);
    EXPECT_FLOAT_EQ(b.tank->CurrentHp, hp) << "the tank pays in time, not hit points";

    // Only damage the tank actually takes costs time.
    struct Case {
        const char* what;
        float amount;
        float waitBefore;  // s
        float cost;
    };
    // The rows run in order on the same tank and lean on each other: the third hit attempt is free
    // only because the second row has just made the tank invincible, and the last one costs again
    // because it waits 0.6 s.
    const Case cases[] = {{"a heal", 50.0f, 0.6f, 0.0f},
                          {"a hit", -50.0f, 0.0f, 5.0f},
                          {"a hit during the invincibility after it", -50.0f, 0.0f, 0.0f},
                          {"a heal after that", 50.0f, 0.0f, 0.0f},
                          {"a hit once the invincibility is over", -50.0f, 0.6f, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b.Run(c.waitBefore);
        // Read after the wait, so the difference is the price of the hit alone and not the time
        // that went by.
        const float before = b.flow->ExtraGoldWaveTime;
        b.tank->AddHp(c.amount);
        EXPECT_NEAR(before - b.flow->ExtraGoldWaveTime, c.cost, 1e-4f);
        EXPECT_FLOAT_EQ(b.tank->CurrentHp, hp);
    }
}

TEST(ExtraGoldClock, TimeOutPaysTheCoinsAndGearsOnceAndReturnsEveryEnemy) {
    TempStore store;
    ExtraGoldBattle b;
    UserData& data = UserData::Instance();
    data.currentStage = 5;  // stage 4 was cleared
    data.upgradeLevel.assign(3, 1);
    // A level other than the 1 of the rest, so the payout shows that the multiplier is taken from
    // the Gold upgrade.
    data.upgradeLevel[static_cast<int>(UserConfig::UpgradeType::Gold)] = 3;
    const UnlimitInt goldBefore = data.unlimitGold;
    b.Run(2.6f);
    for (int i = 0; i < 40; ++i) b.Hit(*b.boss, 1.0f);
    // Adds a gear by hand, so there is at least one to pay out whatever the hits have dropped.
    ExtraGoldMode::Instance->AddExtraGear();
    const int gears = ExtraGoldMode::Instance->extraGear;
    const int gearBefore = data.gear;
    // There must be cubes on the field, or the empty enemy list after the time-out would only
    // speak for the boss.
    ASSERT_GT(b.CubesInList(), 0);

    b.Run(40.0f);
    EXPECT_FALSE(b.flow->IsExtraGoldWave);
    EXPECT_TRUE(b.enemies->EnemyList().empty());
    EXPECT_FALSE(b.boss->gameObject().activeSelf());
    // 40 hits made 40 coins. They are multiplied by the level 3 gold upgrade first and then turned
    // into the total for stage 4, the cleared stage, although the saved stage is 5.
    const UnlimitInt expected = b.config.GetTotalGold(4, UnlimitInt(40.0f, 0) * b.config.GetGoldMultiplay(3));
    EXPECT_TRUE(Same(data.unlimitGold, goldBefore + expected));
    EXPECT_EQ(data.gear, gearBefore + gears);
    // A second Finish must report no gold, and the gears must not rise again.
    EXPECT_FALSE(ExtraGoldMode::Instance->Finish(1.0f).extraGold > UnlimitInt()) << "paid once";
    EXPECT_EQ(data.gear, gearBefore + gears);

    // The payout animation: every remembered coin flies into the tank.
    b.enemies->AbsorbExtraBossGold();
    b.Run(2.0f);
    for (engine::GameObject* coin : b.boss->goldPopFxList) {
        EXPECT_LT(glm::length(coin->transform().position() - b.tank->transform().position()), 1e-3f);
        EXPECT_FALSE(coin->activeSelf());
    }
}

TEST(ExtraGoldTrigger, StageFourAlwaysAndFromStageFiveGameOversTheFirstTimeOrOneInFive) {
    struct Case {
        int clearedStage;
        bool gameOverBefore;
        bool flagSet;
        float roll;
        bool plays;
    };
    // The rows in words: stage 4 plays whatever the roll; stage 3 does not, even with a low roll
    // or a clear flag. From stage 5 on, an earlier game over, a clear flag or a roll under 0.2 is
    // enough, so 0.19 plays and 0.2 does not.
    const Case cases[] = {
        {4, false, true, 0.9f, true},   {3, false, true, 0.9f, false},  {3, true, true, 0.9f, false},
        {5, true, true, 0.9f, true},    {12, false, true, 0.9f, false}, {12, false, true, 0.19f, true},
        {12, false, true, 0.2f, false}, {3, false, false, 0.9f, false}, {3, false, true, 0.1f, false},
        {5, false, false, 0.9f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clearedStage);
        TempStore store;
        UserData::SetFirstGoldMode(c.flagSet);
        EXPECT_EQ(ExtraGoldMode::ShouldPlay(c.clearedStage, c.gameOverBefore, c.roll), c.plays);
        // ShouldPlay also writes the flag: a row that plays leaves it set, and one that does not
        // play leaves it as it was.
        EXPECT_EQ(UserData::GetFirstGoldMode(), c.flagSet || c.plays);
        store.Reopen();
        EXPECT_EQ(UserData::GetFirstGoldMode(), c.flagSet || c.plays) << "the flag is stored";
    }
}


TEST(BossSounds, TheBossDeathSoundComesAThirdOfASecondLaterOnceAndTheTinyBossSplitsInstead) {
    struct Case {
        int index;
        BT kind;
        bool deathSound;  // false: the split sound instead
    } cases[] = {{1, BT::Dash, true}, {3, BT::Chaser, true}, {4, BT::Laser, true}, {6, BT::Tiny, false},
                 {9, BT::ExtraGold, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        BossBattle b;
        engine::AudioSource death, split;
        b.enemies->bossDeathSfx = &death;
        b.enemies->splitSfx = &split;
        auto* boss = b.Summon<BossEnemyController>(c.index, c.kind);
        b.Run(0.1f);
        // The sound may already have been requested before the death, so only the increase is
        // judged.
        const int splitsBefore = split.playRequests();
        if (c.kind == BT::ExtraGold)
            b.enemies->ExtraBossClear();  // the golden boss never dies: its wave times out
        else
            boss->AddHp(-boss->maxHp * 2.0f, true, glm::vec3(0, 0, 1));
        // 0.26 s and then 0.1 s more bracket the delay: silent at 0.26 s, played by 0.36 s. The
        // later 2 s show that it does not repeat.
        b.Run(0.26f);
        EXPECT_EQ(death.playRequests(), 0) << "not before 0.3 s";
        b.Run(0.1f);
        EXPECT_EQ(death.playRequests(), c.deathSound ? 1 : 0);
        if (!c.deathSound) {
            EXPECT_GT(split.playRequests(), splitsBefore);
        }
        b.Run(2.0f);
        EXPECT_EQ(death.playRequests(), c.deathSound ? 1 : 0) << "once";
    }
}

// The deaths are 0.1 s apart, so the second falls within the delay of the first. At the first
// count 0.35 s have passed since the first death but only 0.25 s since the second, hence one
// sound; 0.1 s later both have played. A single shared timer would lose one.
TEST(BossSounds, TwoBossesDyingTogetherGetTheirSoundEach) {
    BossBattle b;
    engine::AudioSource death;
    b.enemies->bossDeathSfx = &death;
    auto* dash = b.Summon<BossEnemyController>(1, BT::Dash, glm::vec3(-4.0f, 0.0f, 4.0f));
    auto* chaser = b.Summon<BossEnemyController>(3, BT::Chaser, glm::vec3(4.0f, 0.0f, 4.0f));
    b.Run(0.1f);
    dash->AddHp(-dash->maxHp * 2.0f, false, glm::vec3(0, 0, 1));
    b.Run(0.1f);
    chaser->AddHp(-chaser->maxHp * 2.0f, false, glm::vec3(0, 0, 1));
    b.Run(0.25f);
    EXPECT_EQ(death.playRequests(), 1);
    b.Run(0.1f);
    EXPECT_EQ(death.playRequests(), 2);
}

TEST(BossSounds, DashBossWhinesOnceAsItAimsAndThudsWhenItsChargeHitsAWall) {
    BossBattle b;
    b.config.bossMoveSpeedC = 25.0f;
    engine::AudioSource aim, impact;
    auto* dash = b.Summon<DashBossController>(1, BT::Dash, glm::vec3(0.0f, 0.0f, 0.0f));
    dash->aimSfx = &aim;
    dash->impactSfx = &impact;
    b.PlaceTank(glm::vec3(-9.0f, 0.0f, 0.0f));
    b.Run(2.5f + 1.9f);
    EXPECT_EQ(aim.playRequests(), 0);
    b.Run(1.0f);
    ASSERT_EQ(dash->dashDir, DashBossController::DashDirection::Stay);
    EXPECT_EQ(aim.playRequests(), 1) << "once for the whole aim, not every frame of it";
    EXPECT_EQ(impact.playRequests(), 0);
    // Steps in small slices until the charge starts, with a limit of 2 s, because the exact moment
    // depends on the frames. The wall loop below works the same way with a limit of 6 s.
    for (int i = 0; i < 100 && dash->dashDir != DashBossController::DashDirection::Chasing; ++i) b.Run(0.02f);
    ASSERT_EQ(dash->dashDir, DashBossController::DashDirection::Chasing);
    // Touching the tank would also end the charge, and then no wall would be hit.
    b.PlaceTank(glm::vec3(0.0f, 0.0f, 9.0f));  // out of the charge's way: it ends on the wall
    for (int i = 0; i < 300 && dash->wallHits == 0; ++i) b.Run(0.02f);
    ASSERT_EQ(dash->wallHits, 1);
    EXPECT_EQ(impact.playRequests(), 1);
    EXPECT_EQ(aim.playRequests(), 1);
}

TEST(BossSounds, CoinsDingAtMostOncePerTwentiethOfASecondHoweverManyHitsLand) {
    BossBattle b;
    engine::AudioSource pop;
    auto* gold = b.Summon<ExtraGoldBossController>(9, BT::ExtraGold);
    gold->coinPopSfx = &pop;
    // Lands the hits with no time in between, clearing the protection after each so that each one
    // counts.
    auto volley = [&](int hits) {
        for (int i = 0; i < hits; ++i) {
            gold->AddHp(-1.0f, false, glm::vec3(0, 0, 1));
            gold->invincibilityTime = 0.0f;
        }
    };
    volley(20);
    EXPECT_EQ(pop.playRequests(), 1);
    b.Run(0.02f);
    volley(5);
    EXPECT_EQ(pop.playRequests(), 1) << "0.02 s later";
    // Now 0.06 s after the first ding, past the twentieth of a second, so the next volley may
    // sound once more.
    b.Run(0.04f);
    volley(5);
    EXPECT_EQ(pop.playRequests(), 2);
    // 20 + 5 + 5 hits: the limit on the sound must not hold back the coins.
    EXPECT_EQ(ExtraGoldMode::Instance->extraWaveGold.StrValue(), "30") << "every hit still counts its coin";
}

}  // namespace
}  // namespace qs::test
