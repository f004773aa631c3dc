/*
 * Runs short battles with one or two sub tanks beside the main tank and checks where they stand,
 * what they shoot at, which abilities they bring and how two special weapons count their attacks.
 * Every test builds a SubTankWorld, which equips the sub tanks and starts the battle, then places
 * cubes, lets time pass in fixed frames and reads public counters or the damage ledger. Main tank
 * and sub tanks share one world, so cubes, bullets and ledger entries of both lie side by side and
 * must be told apart by position or damage source.
 */
#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "TankTestWorld.h"
#include "battle/DamageLedger.h"
#include "tank/AbilityOffer.h"
#include "tank/BulletController.h"
#include "tank/subtanks/SubMammothMK2WeaponController.h"
#include "tank/subtanks/SubSonicWeaponController.h"
#include "tank/subtanks/SubTankAssembly.h"
#include "tank/subtanks/SubTankController.h"
#include "tank/subtanks/SubTankWeaponController.h"
#include "tank/unique/SonicShockController.h"
#include "tank/unique/SwarmMissilePodController.h"

namespace qs::test {
namespace {

using Ability = UserConfig::AbilityType;
using Type = UserConfig::TankType;

// The tank world with two sub tanks equipped and a battle started.
struct SubTankWorld {
    // The sub tanks are handed to the tank before SetTankStat starts the battle, and one frame
    // runs so that a test sees them in a world that has already ticked. `second` counts for
    // nothing unless `withSecond` is true; otherwise b stays null.
    explicit SubTankWorld(Type first, Type second = Type::Destroyer, bool withSecond = false) {
        a = SubTankAssembly::BuildSubTank(w.world, first, &w.shots->transform(), nullptr);
        b = withSecond ? SubTankAssembly::BuildSubTank(w.world, second, &w.shots->transform(), nullptr) : nullptr;
        w.tank->SetSubTank(a, b);
        w.tank->SetTankStat(100.0f, 10.0f, w.config.moveSpeed);
        w.tank->SetReadySubTank();
        w.Frames(1);
    }
    // a and b point to objects built inside w.world, so they are good no longer than w is.
    TankTestWorld w;
    SubTankController* a = nullptr;
    SubTankController* b = nullptr;
};

// The main tank starts at the origin, so the two places are (-1, 0, -1) and (1, 0, -1). The first
// sub tank handed to SetSubTank takes the left one.
TEST(SubTanks, TheyTakeTheirPlacesBehindLeftAndRightAndStandStillWhenClose) {
    SubTankWorld s(Type::Destroyer, Type::Destroyer, true);
    EXPECT_NEAR(glm::distance(s.a->transform().position(), glm::vec3(-1.0f, 0.0f, -1.0f)), 0.0f, 0.05f);
    EXPECT_NEAR(glm::distance(s.b->transform().position(), glm::vec3(1.0f, 0.0f, -1.0f)), 0.0f, 0.05f);
    EXPECT_TRUE(s.a->isLeftSide);
    EXPECT_FALSE(s.b->isLeftSide);
    s.w.Seconds(0.5f);
    EXPECT_EQ(s.a->moveDirection, glm::vec3(0.0f)) << "within 2 units of its place it stands";

    // The tank moves off: the sub tank follows at full speed, then stands again near its place.
    s.w.tank->transform().SetPosition(glm::vec3(8.0f, 0.0f, 0.0f));
    // The jump to x = 8 moves the left place to (7, 0, -1), 8 units from the sub tank and far
    // outside the 2-unit rest radius, so it is still on its way after these 0.2 s.
    s.w.Seconds(0.2f);
    EXPECT_NEAR(glm::length(s.a->moveDirection), 1.0f, 1e-4f);
    const glm::vec3 before = s.a->transform().position();
    s.w.Frames(10);
    // Ten frames of 0.02 s make 0.2 s, hence the distance moveSpeed * 0.2.
    EXPECT_NEAR(glm::distance(before, s.a->transform().position()), s.a->moveSpeed * 0.2f, 0.05f);
    s.w.Seconds(3.0f);
    // It halts on reaching the rest radius, not on the point itself, so the bound is 2 units plus
    // a little for rounding.
    EXPECT_LE(glm::distance(s.a->transform().position(), s.a->FollowPoint()), 2.0f + 1e-3f);
    EXPECT_NEAR(glm::distance(s.a->FollowPoint(), glm::vec3(7.0f, 0.0f, -1.0f)), 0.0f, 0.05f);
    // Battle end: no more following.
    s.w.tank->ResetTankState(0);
    EXPECT_FALSE(s.a->isFollow);
}

TEST(SubTanks, TheyAimAtTheCubeNearestTheMainTankWithItsBaseDamage) {
    SubTankWorld s(Type::Destroyer);
    SubTankWeaponController& gun = *s.a->subTankWeapon;
    s.w.Gun().SetIsFireEnable(true);
    s.w.tank->AddAbility(Ability::AttackUp);  // the sub tank's bullets ignore it
    s.w.Seconds(1.5f);
    EXPECT_EQ(gun.attackCount, 0) << "no cube: the cool-down runs and restarts, nothing fires";
    EXPECT_EQ(gun.volleyCount, 0);

    // One cube right beside the sub tank, one nearer the main tank: the second is the target.
    EnemyController* nearSub = s.w.Cube({-3.0f, 0.0f, -1.0f});
    EnemyController* nearTank = s.w.Cube({2.5f, 0.0f, 0.0f});
    EXPECT_EQ(SubTankWeaponController::NearestEnemy(s.w.tank->CurrentPosition), nearTank);
    DamageLedger::Instance->Clear();
    s.w.Seconds(1.5f);
    EXPECT_GE(gun.volleyCount, 1);
    EXPECT_FLOAT_EQ(nearSub->hp, 1.0e6f);
    EXPECT_GT(DamageLedger::Instance->Total(DamageSource::SubTank()), 0.0);
    // The list is shared with the main tank's bullets, so they are sorted by damage source. 10 is
    // the bare attack value; with the 0.5 of AttackUp added it would be 15.
    for (BulletController* bullet : s.w.armory->bulletList)
        if (bullet->damageSource == DamageSource::SubTank()) {
            EXPECT_FLOAT_EQ(bullet->damage, 10.0f);
        }
    (void)nearTank;
}

TEST(SubTanks, TheirAbilitiesAreTheMainTanksFromTheFirstWave) {
    struct Case {
        Type type;
        std::vector<Ability> granted;
    };
    const Case cases[] = {
        {Type::DestroyerMk2, {Ability::MultiShot}},
        {Type::Gatling, {Ability::AttackSpeedUp}},
        {Type::GatlingMk2, {Ability::AttackSpeedUp, Ability::SpeedUp}},
        {Type::Mammoth, {Ability::DoubleShot}},
        {Type::MammothMk2, {Ability::DoubleShot}},
        {Type::Sonic, {Ability::Shield}},
        {Type::BlazeTank, {Ability::FlameNova}},
        {Type::Frost, {Ability::Icicle}},
        {Type::Tesla, {}},
    };
    // A fresh world per type keeps one type's flags from counting for the next.
    for (const Case& c : cases) {
        SubTankWorld s(c.type);
        AbilityOffer::Request request;
        // The offer is asked with the main tank's own flags, so an ability a sub tank brought is
        // left out just like one the player chose.
        request.chosen = &s.w.tank->isAbilitySelect;
        request.stageIndex = 50;
        request.waveIndex = 6;
        std::vector<Ability> offer;
        AbilityOffer::Candidates(request, offer);
        int chosen = 0;
        for (bool f : s.w.tank->isAbilitySelect) chosen += f;
        // Comparing the number of set flags as well catches an ability that was granted without
        // being in the table.
        EXPECT_EQ(chosen, static_cast<int>(c.granted.size())) << TankTypeAssembly::TankName(c.type);
        for (Ability a : c.granted) {
            EXPECT_TRUE(s.w.tank->IsAbilitySelected(a)) << TankTypeAssembly::TankName(c.type);
            EXPECT_EQ(std::count(offer.begin(), offer.end(), a), 0);
        }
    }
}

// The shocks are tried at about 0 s, 5 s and 10.5 s after the first one; the middle try falls
// inside the ten seconds and the last one outside.
TEST(SubTanks, ASubSonicShocksAtMostEveryTenSeconds) {
    SubTankWorld s(Type::Sonic);
    auto* gun = dynamic_cast<SubSonicWeaponController*>(s.a->subTankWeapon);
    ASSERT_NE(gun, nullptr);
    // Away from the main tank and the shield the sub tank brings it.
    s.a->SetOnOffFollowMainTank(false);
    s.a->transform().SetPosition(glm::vec3(-6.0f, 0.0f, -6.0f));
    s.w.Cube({-6.3f, 0.0f, -6.0f}, 100.0f);
    s.w.Frames(2);
    EXPECT_EQ(gun->sonicShock->playCount, 1);
    // Clearing the field before the wait leaves no cube near the sub tank to set off a shock at an
    // unplanned moment.
    s.w.enemies->EnemyReset();
    s.w.Seconds(5.0f);
    s.w.Cube(s.a->transform().position(), 100.0f);
    s.w.Frames(2);
    EXPECT_EQ(gun->sonicShock->playCount, 1) << "not again within 10 s";
    s.w.enemies->EnemyReset();
    s.w.Seconds(5.5f);
    s.w.Cube(s.a->transform().position(), 100.0f);
    s.w.Frames(2);
    EXPECT_EQ(gun->sonicShock->playCount, 2);
}

TEST(SubTanks, ASubMammothMk2LaunchesOnItsFirstShotAndCarriesTheCountOver) {
    SubTankWorld s(Type::MammothMk2);
    auto* gun = dynamic_cast<SubMammothMK2WeaponController*>(s.a->subTankWeapon);
    ASSERT_NE(gun, nullptr);
    s.w.Cube({3.0f, 0.0f, 3.0f});
    s.w.Gun().SetIsFireEnable(true);
    s.w.Frames(2);
    EXPECT_EQ(gun->swarmMissilePod->salvoCount, 1) << "the first sub-tank shot launches a salvo";
    s.w.Seconds(0.55f);  // one more attack
    // The count is compared with its own earlier value, not with a fixed number, because the point
    // is that ending one battle and starting the next leaves it alone.
    const int left = gun->swarmMissilePod->currentAttackCount;
    s.w.tank->ResetTankState(0);
    s.w.tank->SetTankStat(100.0f, 10.0f, s.w.config.moveSpeed);
    EXPECT_EQ(gun->swarmMissilePod->currentAttackCount, left) << "the next battle goes on counting";
}

}  // namespace
}  // namespace qs::test
