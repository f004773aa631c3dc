/*
 * Checks how a bullet flies, what it hits and how it goes back to the armory's pool. Each test
 * builds its own TankTestWorld, takes bullets from the gun, usually straight through CreateBullet,
 * and steps the world with Seconds or Frames. Fields such as piercingCount are set between
 * creation and the first step, so they hold for the whole flight. Damage is read as maxHp - hp on
 * the cubes. A finished bullet is only disabled and pooled, so its pointer can still be read after
 * the flight.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "TankTestWorld.h"
#include "tank/BulletController.h"

namespace qs::test {
namespace {

using Ability = UserConfig::AbilityType;

// A yaw of 90 degrees carries +z onto +x, so bullets made with this rotation fly along x, where
// the cubes are lined up.
const glm::quat kAlongX = engine::Transform::EulerToQuat(glm::vec3(0.0f, 90.0f, 0.0f));

TEST(Bullet, FliesStraightAndReturnsToThePoolAtTheWall) {
    TankTestWorld w;
    BulletController* b = w.Gun().CreateBullet({0.0f, 0.5f, 0.0f}, kAlongX, 5.0f, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->direction.x, 1.0f, 1e-5f);
    // Counted after the bullet has left the pool, so its return must raise the number by exactly
    // one.
    const std::size_t reserve = w.armory->ReserveBulletCount();
    w.Seconds(0.1f);
    EXPECT_NEAR(b->transform().position().x, b->moveSpeed * 0.1f, 0.05f);
    w.Seconds(2.0f);
    EXPECT_FALSE(b->isEnabled);
    EXPECT_FALSE(b->gameObject().activeSelf());
    // The end position may lie past the wall by up to one frame of flight, because the bullet
    // moves in steps.
    EXPECT_LE(b->transform().position().x, w.game->MapWidth + b->moveSpeed * TankTestWorld::kFrame);
    EXPECT_EQ(w.armory->ReserveBulletCount(), reserve + 1);
}

// A bullet taken from the pool again flies as a new one, whatever its last flight changed.
TEST(Bullet, ABulletTakenAgainCarriesNothingOfItsLastFlight) {
    TankTestWorld w;
    BulletController* first = w.Gun().CreateBullet({0.0f, 0.5f, 0.0f}, kAlongX, 5.0f, 0);
    ASSERT_NE(first, nullptr);
    // Speed and size are read before the changes below, as the values a fresh bullet must have
    // again.
    const float speed = first->moveSpeed;
    const float size = first->bulletPhysicSize;
    // Its last flight: slowed, enlarged, split and piercing, counted for another source.
    first->moveSpeed = 3.0f;
    first->SetBigSizeBullet();
    first->furryCount = 2;
    first->piercingCount = 4;
    first->damageSource = DamageSource::SubTank();
    first->DisableBullet();
    BulletController* again = nullptr;
    // The pool is first in, first out, so with 300 bullets the other 299 come up before this one
    // returns. Each of those is disabled at once, which keeps the pool from running dry and
    // growing. The bound of 2000 makes a bullet that never comes back fail the assertion instead
    // of looping forever.
    for (int i = 0; i < 2000 && again != first; ++i) {
        again = w.Gun().CreateBullet({0.0f, 0.5f, 0.0f}, kAlongX, 5.0f, 0);
        if (again != first) again->DisableBullet();
    }
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->moveSpeed, speed);
    EXPECT_EQ(again->bulletPhysicSize, size);
    EXPECT_FALSE(again->isBigSizeBullet);
    EXPECT_EQ(again->furryCount, 0);
    EXPECT_EQ(again->piercingCount, 0);
    EXPECT_EQ(again->ignoreEnemy, nullptr);
    EXPECT_TRUE(again->damageSource == DamageSource::MainGun());
}

TEST(Bullet, LongFramesDoNotCarryABulletThroughACube) {
    // A slow renderer or a sped-up run gives frames of several physics steps; the bullet must
    // still be tested at every step of its flight.
    for (float frame : {TankTestWorld::kFrame, 0.1f, 0.25f}) {
        TankTestWorld w;
        EnemyController* cube = w.Cube({4.0f, 0.0f, 0.0f});
        w.Gun().CreateBullet({0.0f, 0.5f, 0.0f}, kAlongX, 8.0f, 0);
        // Rounds to the number of frames in about one second: 0.1 s gives 10 frames, 0.25 s gives
        // 4.
        w.Frames(static_cast<int>(1.0f / frame + 0.5f), frame);
        EXPECT_FLOAT_EQ(cube->maxHp - cube->hp, 8.0f) << "frame " << frame << " s";
    }
}

TEST(Bullet, PiercingHitsThreeEnemiesEachHarderThenReturns) {
    TankTestWorld w;
    EnemyController* e1 = w.Cube({3.0f, 0.0f, 0.0f});
    EnemyController* e2 = w.Cube({5.0f, 0.0f, 0.0f});
    EnemyController* e3 = w.Cube({7.0f, 0.0f, 0.0f});
    EnemyController* e4 = w.Cube({9.0f, 0.0f, 0.0f});
    BulletController* b = w.Gun().CreateBullet({0.0f, 0.5f, 0.0f}, kAlongX, 8.0f, 0);
    // Two passes allow three hits, and each pass raises the damage by a quarter: 8, then 10, then
    // 12.5. The third hit ends the bullet, so the fourth cube stays whole.
    b->piercingCount = 2;
    w.Seconds(1.0f);
    EXPECT_FLOAT_EQ(e1->maxHp - e1->hp, 8.0f);
    EXPECT_FLOAT_EQ(e2->maxHp - e2->hp, 10.0f);
    EXPECT_FLOAT_EQ(e3->maxHp - e3->hp, 12.5f);
    EXPECT_FLOAT_EQ(e4->maxHp - e4->hp, 0.0f);
    EXPECT_FALSE(b->isEnabled);
}

TEST(Bullet, NeverHitsTheSameEnemyTwiceInARowWhilePassingThrough) {
    TankTestWorld w;
    // A big cube the bullet needs several steps to cross.
    EnemyController* big = w.Cube({3.0f, 0.0f, 0.0f}, 1.0e6f, 4);
    BulletController* b = w.Gun().CreateBullet({0.0f, 0.5f, 0.0f}, kAlongX, 8.0f, 0);
    // With passes to spare, a second hit on the same cube would add to the 8 damage, so the exact
    // total shows it was struck once.
    b->piercingCount = 5;
    w.Seconds(1.0f);
    EXPECT_FLOAT_EQ(big->maxHp - big->hp, 8.0f);
}

TEST(Bullet, SplitShotSendsTwoSidewaysBulletsThatSkipTheEnemyHit) {
    TankTestWorld w;
    EnemyController* target = w.Cube({3.0f, 0.0f, 0.0f}, 1.0e6f, 3);  // half size 1.1
    BulletController* b = w.Gun().CreateBullet({0.0f, 0.5f, 0.0f}, kAlongX, 8.0f, 0);
    b->furryCount = 1;
    w.Seconds(0.2f);
    EXPECT_FLOAT_EQ(target->maxHp - target->hp, 8.0f) << "children start inside it but skip it";
    // The parent is already gone from the list; only its two children are still flying after 0.2
    // s.
    ASSERT_EQ(w.armory->bulletList.size(), 2u);
    for (const BulletController* child : w.armory->bulletList) {
        EXPECT_EQ(child->ignoreEnemy, target);
        // Children carry one and a half times the parent's damage, 8 * 1.5 = 12, and no split
        // count, so they cannot split again.
        EXPECT_FLOAT_EQ(child->damage, 12.0f);
        EXPECT_EQ(child->furryCount, 0);
        EXPECT_NEAR(std::abs(child->direction.z), 1.0f, 1e-4f) << "sideways to the flight";
    }
}

TEST(Bullet, FurryShotsFromTheGunSplitOnceOnly) {
    TankTestWorld w;
    w.tank->AddAbility(Ability::Furry);
    // The side cubes stand level with the middle one, 2 to each side, so bullets that split off
    // sideways along x run into them.
    w.Cube({0.0f, 0.0f, 4.0f});
    w.Cube({2.0f, 0.0f, 4.0f});
    w.Cube({-2.0f, 0.0f, 4.0f});
    w.Gun().SetIsFireEnable(true);
    w.tank->TankModel()->turretDirection = {0.0f, 0.0f, 1.0f};
    w.Frames(2);
    w.Gun().Fire();
    w.Seconds(0.4f);
    // The first hit splits; the children hit the side cubes and end there.
    for (EnemyController* e : w.enemies->EnemyList()) EXPECT_LT(e->hp, e->maxHp);
    EXPECT_TRUE(w.armory->bulletList.empty());
}

TEST(Bullet, CriticalHitsMultiplyDamage) {
    TankTestWorld w;
    // A chance of 1 makes the hit critical without relying on luck; the damage doubles from 8 to
    // 16.
    w.config.criticalPer = 1.0f;
    w.tank->AddAbility(Ability::Critical);
    EnemyController* e = w.Cube({3.0f, 0.0f, 0.0f});
    w.Gun().CreateBullet({0.0f, 0.5f, 0.0f}, kAlongX, 8.0f, 0);
    w.Seconds(0.5f);
    EXPECT_FLOAT_EQ(e->maxHp - e->hp, 16.0f);
}

TEST(Bullet, BigBulletsHitWiderAndAreDrawnBigger) {
    TankTestWorld w;
    // 0.6 off the flight line the cube's edge is 0.1 away: a normal bullet (half 0.075) passes,
    // a big one (half 0.1125) hits.
    EnemyController* e = w.Cube({3.0f, 0.0f, 0.6f});
    BulletController* normal = w.Gun().CreateBullet({0.0f, 0.5f, 0.0f}, kAlongX, 8.0f, 0);
    // The normal bullet finishes its flight first, so any damage found later comes from the big
    // one.
    w.Seconds(1.0f);
    EXPECT_FLOAT_EQ(e->hp, e->maxHp);
    EXPECT_FALSE(normal->isEnabled);
    BulletController* big = w.Gun().CreateBullet({0.0f, 0.5f, 0.0f}, kAlongX, 8.0f, 0);
    big->SetBigSizeBullet();
    // Hit size and drawn size grow by the same factor: 0.075 * 1.5 = 0.1125, and the scale goes to
    // 1.5.
    EXPECT_FLOAT_EQ(big->bulletPhysicSize, 0.1125f);
    EXPECT_FLOAT_EQ(big->bulletObj->transform().localScale().x, 1.5f);
    w.Seconds(0.5f);
    EXPECT_FLOAT_EQ(e->maxHp - e->hp, 8.0f);
}

TEST(Bullet, KillsThatSplitTheListStillHitOneEnemyPerStep) {
    TankTestWorld w;
    // A tier-2 wave cube with 1 hit point splits on the first hit; pieces join the list mid-step.
    EnemyController* e = w.Cube({3.0f, 0.0f, 0.0f}, 1.0f, 2, 1.0f);
    BulletController* b = w.Gun().CreateBullet({0.0f, 0.5f, 0.0f}, kAlongX, 8.0f, 0);
    w.Seconds(0.3f);
    EXPECT_FALSE(e->IsEnabled);
    EXPECT_FALSE(b->isEnabled);
    // The killed cube has left the list and both of its pieces are alive, as the bullet ended on
    // the first hit.
    EXPECT_EQ(w.enemies->EnemyList().size(), 2u);
}

}  // namespace
}  // namespace qs::test
