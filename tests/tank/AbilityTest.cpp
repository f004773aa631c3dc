/*
 * Plays the tank's abilities in a small battle world and checks when they launch, whom they reach,
 * what damage they do and when they end. AbilityWorld sets the balance values, installs its own
 * damage ledger and lets the gun fire; a test then adds an ability, shoots or calls its controller
 * directly, and advances time by frames or seconds. Results are read from the cubes' lost hp, the
 * ledger totals and the armory's pools. The ledger pointer is shared, so the world puts back the
 * previous one when it goes.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TankTestWorld.h"
#include "battle/DamageLedger.h"
#include "tank/BulletController.h"
#include "tank/abilities/AbilityDamage.h"
#include "tank/abilities/BouncingShurikenController.h"
#include "tank/abilities/FlameNovaController.h"
#include "tank/abilities/GuardianTurretController.h"
#include "tank/abilities/IcicleController.h"
#include "tank/abilities/LightningShieldController.h"
#include "tank/abilities/MineController.h"
#include "tank/abilities/MinigunDroneController.h"
#include "tank/abilities/RadiationDroneController.h"
#include "tank/abilities/RevolveShurikenController.h"
#include "tank/abilities/ShieldController.h"
#include "tank/abilities/ShurikenController.h"
#include "tank/abilities/ThunderStormController.h"

namespace qs::test {
namespace {

using Ability = UserConfig::AbilityType;

// Ability parameters chosen so that each formula's factors are told apart.
void SetAbilityBalance(UserConfig& c) {
    // A required count of 3 keeps launches apart: an ability goes off on the first shot, then
    // again on the third shot after it.
    c.mineRequiredAttackCount = 3;
    c.mineDamageMultiply = 3.0f;
    c.minigunDroneDamageMultiply = 0.5f;
    c.radiationDroneDamageMultiply = 1.5f;
    c.shieldRegenTime = 2.0f;
    c.lightningShieldRegenTime = 3.0f;
    c.lightningShieldStunTime = 1.5f;
    c.shurikenDamageMultiply = 1.5f;
    c.shurikenRequiredAttackCount = 3;
    c.revolveShurikenDamageMultiply = 0.5f;
    c.bouncingShurikenDamageMultiply = 1.0f;
    c.bouncingShurikenBouncingCount = 4;
    c.bouncingShurikenRequiredAttackCount = 3;
    // Used as the seconds between two shots, so a smaller value fires faster.
    c.guardianTurretAttackSpeed = 0.4f;
    c.guardianTurretDamageMultiply = 0.6f;
    c.guardianTurretLifeTime = 2.0f;
    c.guardianTurretRequiredAttackCount = 3;
    // The fireStorm values belong to the FlameNova ability: 10 × 2.0 for the burst, then 10 × 0.2
    // every 0.5 s for 3 s of burning.
    c.fireStormDamageMultiply = 2.0f;
    c.fireStormRequiredAttackCount = 3;
    c.fireStormBurningDamageMultiply = 0.2f;
    c.fireStormBurningDuration = 3.0f;
    c.fireStormBurningTick = 0.5f;
    c.icicleDamageMultiply = 1.5f;
    c.icicleRequiredAttackCount = 3;
    c.icicleDuration = 2.0f;
    c.thunderStormDamageMultiply = 1.8f;
    c.thunderStormRequiredAttackCount = 3;
    c.thunderStormStunTime = 1.0f;
}

// The damage an ability dealt in the test's battle.
double Dealt(Ability a);

// The destructor body runs before the ledger member and the base world are destroyed, so by then
// Instance no longer points at the dying ledger. Firing is switched on because several abilities
// move, age or regrow only while it is.
struct AbilityWorld : TankTestWorld {
    AbilityWorld() {
        SetAbilityBalance(config);
        previousLedger = DamageLedger::Instance;
        DamageLedger::Instance = &ledger;
        Gun().SetIsFireEnable(true);
    }
    ~AbilityWorld() { DamageLedger::Instance = previousLedger; }
    DamageLedger ledger;
    DamageLedger* previousLedger = nullptr;
    // The tank drives off (a mine stays where it was dropped).
    void MoveTank(const glm::vec3& to) {
        // The frame afterwards lets the world take up the new position before a test places cubes
        // where the tank stood.
        tank->Motor()->SetFixedPosition(to);
        Frames(1);
    }
    // One shot now, whatever the cool-down.
    void Shoot() {
        // Every call counts as an attack towards the abilities' required counts, so the number of
        // calls decides what launches.
        Gun().currentAttackCoolTime = -1.0f;
        Gun().Fire();
    }
};

// Reads whichever ledger is installed now, so it must be called while the test's AbilityWorld is
// alive.
double Dealt(Ability a) { return DamageLedger::Instance ? DamageLedger::Instance->Total(DamageSource::Ability(a)) : 0.0; }

// Each counted ability, chosen alone with a cube within its reach, launches on the first shot
// and hurts the cube; the damage is counted under its own name.
TEST(CountedAbilities, EachLaunchesOnTheFirstShotAndDamagesUnderItsName) {
    struct Case {
        Ability ability;
        glm::vec3 cube;
    };
    const Case cases[] = {
        {Ability::Mine, {0.3f, 0.0f, 0.0f}},          // under the tank's mine
        {Ability::Shuriken, {2.0f, 0.0f, 2.0f}},      // on the gun's diagonal
        {Ability::GuardianTurret, {4.0f, 0.0f, 0.0f}},
        {Ability::BouncingShuriken, {4.0f, 0.0f, 3.0f}},
        {Ability::FlameNova, {3.0f, 0.0f, 0.0f}},
        {Ability::Icicle, {6.0f, 0.0f, -4.0f}},
        {Ability::ThunderStorm, {-7.0f, 0.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(static_cast<int>(c.ability));
        // A new world for each case starts with an empty ledger, full pools and fresh shot
        // counters.
        AbilityWorld w;
        // The aim only matters for the straight blade: along the turret's diagonal.
        const bool mine = c.ability == Ability::Mine;
        // The mine is dropped at the tank's own position, where a cube would touch the tank
        // itself. So its cube is placed only after the tank has driven off.
        EnemyController* cube = mine ? nullptr : w.Cube(c.cube);
        w.tank->AddAbility(c.ability);
        w.Shoot();
        if (mine) {
            w.MoveTank({6.0f, 0.0f, 6.0f});
            cube = w.Cube(c.cube);
        }
        w.Seconds(1.5f);
        // 1.0e6 is the hp a cube starts with when the test gives none, enough to survive every hit
        // here.
        EXPECT_LT(cube->hp, 1.0e6f) << name;
        EXPECT_GT(Dealt(c.ability), 0.0) << name;
    }
}

TEST(CountedAbilities, DamageFormulasUseTheAttackUpFactorNotRampage) {
    // Gun damage 10, AttackUp 0.5 → × 1.5; rampage running must not count for abilities.
    struct Case {
        Ability ability;
        glm::vec3 cube;
        float expected;
    };
    const Case cases[] = {
        {Ability::Mine, {0.3f, 0.0f, 0.0f}, 10.0f * 1.5f * 3.0f},
        {Ability::FlameNova, {3.0f, 0.0f, 0.0f}, 10.0f * 1.5f * 2.0f},
        {Ability::Icicle, {6.0f, 0.0f, -4.0f}, 10.0f * 1.5f * 1.5f},
        {Ability::ThunderStorm, {-7.0f, 0.0f, 5.0f}, 10.0f * 1.5f * 1.8f},
    };
    for (const Case& c : cases) {
        AbilityWorld w;
        // Only AttackUp may show in the result: the mine does 10 × 1.5 × 3 = 45 and the thunder
        // storm 10 × 1.5 × 1.8 = 27. A rampage factor leaking in would push both higher.
        w.tank->AddAbility(Ability::AttackUp);
        w.tank->AddAbility(Ability::Rampage);
        w.Gun().SetOnRampage();
        const bool mine = c.ability == Ability::Mine;
        EnemyController* cube = mine ? nullptr : w.Cube(c.cube);
        w.tank->AddAbility(c.ability);
        w.Shoot();
        if (mine) {
            w.MoveTank({6.0f, 0.0f, 6.0f});
            cube = w.Cube(c.cube);
        }
        // Long enough for the strike, short of the nova's first burning tick.
        w.Seconds(0.4f);
        EXPECT_NEAR(1.0e6f - cube->hp, c.expected, 0.01f) << static_cast<int>(c.ability);
    }
}

TEST(CountedAbilities, CriticalMultipliesAbilityHits) {
    AbilityWorld w;
    w.config.criticalPer = 1.0f;  // every draw critical
    w.tank->AddAbility(Ability::Critical);
    w.tank->AddAbility(Ability::Mine);
    w.Shoot();
    w.MoveTank({6.0f, 0.0f, 6.0f});
    EnemyController* cube = w.Cube({0.3f, 0.0f, 0.0f});
    w.Frames(2);
    // Gun damage 10, the mine's factor 3 and the critical factor 2 make 60; AttackUp isn't chosen
    // here.
    EXPECT_NEAR(1.0e6f - cube->hp, 10.0f * 3.0f * 2.0f, 0.01f);
}

TEST(Mine, OnlyTheFirstOverlappingCubeInListOrderIsHit) {
    AbilityWorld w;
    w.tank->AddAbility(Ability::Mine);
    w.Shoot();
    w.MoveTank({6.0f, 0.0f, 6.0f});
    // Both cubes are equally far from the mine at the origin, so distance can't decide. The one
    // created first stands first in the enemy list and takes the hit.
    EnemyController* first = w.Cube({0.2f, 0.0f, 0.0f});
    EnemyController* second = w.Cube({-0.2f, 0.0f, 0.0f});
    w.Frames(2);
    EXPECT_LT(first->hp, 1.0e6f);
    EXPECT_EQ(second->hp, 1.0e6f);
    EXPECT_TRUE(w.armory->mines.inUse.empty()) << "the mine is spent and back in the pool";
}

TEST(Mine, ExpiresAfterItsLifeTimeAndResetRemovesArmedMines) {
    AbilityWorld w;
    w.tank->AddAbility(Ability::Mine);
    w.Shoot();
    w.Frames(1);
    ASSERT_EQ(w.armory->mines.inUse.size(), 1u);
    w.Gun().SetIsFireEnable(false);  // between waves the mine still ages
    w.Seconds(10.1f);
    EXPECT_TRUE(w.armory->mines.inUse.empty());
    w.Gun().SetIsFireEnable(true);
    // The launch before left a full count of 3. Shots one and two run it down, the third drops a
    // mine and the fourth starts the next count, so one mine lies armed.
    for (int i = 0; i < 4; ++i) w.Shoot();
    EXPECT_EQ(w.armory->mines.inUse.size(), 1u) << "the third of these shots completes the count";
    w.Gun().ResetWeapon();
    EXPECT_TRUE(w.armory->mines.inUse.empty());
}

TEST(Shuriken, ThrownAtAWallRebouncesTwiceAndVanishesAtTheThird) {
    AbilityWorld w;
    ShurikenController* blade = w.armory->shuriken[0];
    ASSERT_NE(blade, nullptr);
    // Thrown directly, without the ability or a shot count, along the z axis so that each wall
    // simply reverses direction.z.
    blade->SetShuriken(&w.Gun(), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    int flips = 0;
    float lastZ = 1.0f;
    // The limit of 1000 frames makes a blade that never vanishes fail the test instead of hanging
    // it.
    for (int i = 0; i < 1000 && blade->isEnabled; ++i) {
        w.Frames(1);
        // The direction runs 1, -1, 1, -1. The third wall turns the blade as well before it
        // vanishes, and that change is still counted because the comparison follows the frame.
        if (blade->direction.z != lastZ) {
            ++flips;
            lastZ = blade->direction.z;
        }
    }
    EXPECT_FALSE(blade->isEnabled);
    EXPECT_EQ(flips, 3) << "two rebounds and the third wall";
}

TEST(Shuriken, CutsEveryCubeOnItsWayOnce) {
    AbilityWorld w;
    EnemyController* a = w.Cube({0.0f, 0.0f, 3.0f});
    EnemyController* b = w.Cube({0.0f, 0.0f, 6.0f});
    w.armory->shuriken[0]->SetShuriken(&w.Gun(), glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    w.Seconds(0.5f);
    // One cut is 10 × 1.5 = 15; a blade hitting again in each frame of overlap would show a
    // multiple of that.
    EXPECT_NEAR(1.0e6f - a->hp, 15.0f, 0.01f);
    EXPECT_NEAR(1.0e6f - b->hp, 15.0f, 0.01f);
}

TEST(BouncingShuriken, HitsUpToItsBounceCountThenReturns) {
    AbilityWorld w;
    // One less than the number of cubes, so the bounce count ends the flight and not a lack of
    // targets.
    w.config.bouncingShurikenBouncingCount = 3;
    for (int i = 0; i < 4; ++i) w.Cube({4.0f * static_cast<float>(i) - 6.0f, 0.0f, 4.0f});
    w.tank->AddAbility(Ability::BouncingShuriken);
    w.Shoot();
    w.Seconds(3.0f);
    EXPECT_NEAR(Dealt(Ability::BouncingShuriken), 3.0 * 10.0, 0.01);
    EXPECT_TRUE(w.armory->bouncingShurikens.inUse.empty());
    // Size covers the whole pool, which must still be ten after the blade's return. The next test
    // rents ten to drain it.
    EXPECT_EQ(w.armory->bouncingShurikens.Size(), 10u);
}

TEST(BouncingShuriken, WithNoCubesItIsRemovedAndAnEmptyPoolLaunchesNothing) {
    AbilityWorld w;
    w.tank->AddAbility(Ability::BouncingShuriken);
    w.Shoot();
    EXPECT_EQ(w.armory->bouncingShurikens.inUse.size(), 1u);
    w.Frames(1);
    EXPECT_TRUE(w.armory->bouncingShurikens.inUse.empty());
    // With a target in place again, only the empty pool can prevent a launch.
    w.Cube({14.0f, 0.0f, 11.0f});
    for (int i = 0; i < 10; ++i) w.armory->RentBouncingShuriken();
    // Zero makes the ability due on the next shot.
    w.Gun().currentBouncingShurikenFireCount = 0;
    w.Shoot();
    // The count starts over even though no blade was to be had, so the launch is skipped and not
    // tried again on the very next shot.
    EXPECT_EQ(w.Gun().currentBouncingShurikenFireCount, w.config.bouncingShurikenRequiredAttackCount);
}

TEST(RevolveShuriken, CirclesWhileFiringAndParksBelowBetweenWaves) {
    AbilityWorld w;
    w.tank->AddAbility(Ability::RevolveShuriken);
    RevolveShurikenController* blade = w.armory->revolveShuriken[0];
    // The blade takes its place on the circle during a frame, so its position means nothing before
    // this.
    w.Frames(1);
    const glm::vec3 p = blade->transform().position();
    // Height is left out, so this measures the circle's radius of 3 on the ground.
    EXPECT_NEAR(glm::length(glm::vec3(p.x, 0.0f, p.z) - w.tank->CurrentPosition), 3.0f, 1e-3f);
    const float angle = blade->angle;
    w.Gun().SetIsFireEnable(false);
    w.Frames(10);
    // Parking far below the ground keeps the blade away from cubes while it remains enabled.
    EXPECT_LT(blade->transform().position().y, -5.0f);
    EXPECT_FLOAT_EQ(blade->angle, angle) << "does not turn while parked";
    EXPECT_FALSE(w.armory->revolveShuriken[1]->isEnabled) << "the second blade needs the talent";
}

TEST(RevolveShuriken, HitsACubeOnItsCircleEachTimeItComesRound) {
    AbilityWorld w;
    EnemyController* cube = w.Cube({0.0f, 0.0f, 3.0f});
    w.tank->AddAbility(Ability::RevolveShuriken);
    // Ends just after the second full turn, so the third pass is in and a fourth is not.
    w.Seconds(2.05f);
    // Damage 10 × 0.5 per pass; three passes: at the start and after one and two turns.
    EXPECT_NEAR(1.0e6f - cube->hp, 15.0f, 0.01f);
}

TEST(GuardianTurret, AtMostThreeAndNoAgeingBetweenWaves) {
    AbilityWorld w;
    // Every shot is due to place a turret, so five shots would give five if the limit of three
    // didn't hold.
    w.config.guardianTurretRequiredAttackCount = 1;
    w.tank->AddAbility(Ability::GuardianTurret);
    for (int i = 0; i < 5; ++i) w.Shoot();
    EXPECT_EQ(w.armory->turrets.inUse.size(), 3u);
    w.Gun().SetIsFireEnable(false);
    // Longer than the turret's life of 2 s, so any ageing with the gun switched off would have
    // removed them. The 2.1 s with firing on then do.
    w.Seconds(3.0f);
    EXPECT_EQ(w.armory->turrets.inUse.size(), 3u) << "turrets do not age between waves";
    w.Gun().SetIsFireEnable(true);
    w.Seconds(2.1f);
    EXPECT_TRUE(w.armory->turrets.inUse.empty());
}

TEST(GuardianTurret, ShootsTheNearestCubeWithinTen) {
    AbilityWorld w;
    EnemyController* near = w.Cube({5.0f, 0.0f, 0.0f});
    EnemyController* nearer = w.Cube({-3.0f, 0.0f, 0.0f});
    // Half a unit beyond the reach of ten, so it must stay untouched.
    EnemyController* far = w.Cube({0.0f, 0.0f, 10.5f});
    w.tank->AddAbility(Ability::GuardianTurret);
    w.Shoot();
    w.Seconds(1.0f);
    EXPECT_EQ(near->hp, 1.0e6f);
    EXPECT_EQ(far->hp, 1.0e6f);
    // 10 × 0.6 per shot, the first at once and then every 0.4 s.
    EXPECT_NEAR(1.0e6f - nearer->hp, 3.0f * 6.0f, 0.01f);
}

TEST(Drones, MinigunSpraysOnlyWithinReachAndRadiationFiresBullets) {
    AbilityWorld w;
    EnemyController* cube = w.Cube({8.0f, 0.0f, 0.0f});
    w.tank->AddAbility(Ability::MinigunDrone);
    MinigunDroneController* drone = w.armory->miniGunDrone;
    w.Frames(1);
    EXPECT_FALSE(drone->fireFxPlaying) << "too far to fire at first";
    // The same cube is hit after these three seconds, so the gap between drone and cube must have
    // closed to firing reach by then.
    w.Seconds(3.0f);
    EXPECT_GT(Dealt(Ability::MinigunDrone), 0.0);
    EXPECT_LT(cube->hp, 1.0e6f);

    w.tank->AddAbility(Ability::RadiationBulletDrone);
    // Taken just before the single frame, so the difference is one salvo: a bullet from each
    // barrel.
    const std::size_t before = w.armory->bulletList.size();
    w.Frames(1);
    EXPECT_EQ(w.armory->bulletList.size(), before + RadiationDroneController::kBarrelCount);
    for (const BulletController* b : w.armory->bulletList) {
        // The list may hold bullets from other sources, so only the radiation drone's are checked:
        // 10 × 1.5 = 15 each.
        if (!(b->damageSource == DamageSource::Ability(Ability::RadiationBulletDrone))) continue;
        EXPECT_EQ(b->bulletColorIndex, 2);
        EXPECT_NEAR(b->damage, 15.0f, 1e-4f);
    }
}

TEST(Drones, ResetWeaponStopsEverything) {
    AbilityWorld w;
    w.tank->AddAbility(Ability::MinigunDrone);
    w.tank->AddAbility(Ability::RadiationBulletDrone);
    w.tank->AddAbility(Ability::RevolveShuriken);
    w.Frames(2);
    w.Gun().ResetWeapon();
    EXPECT_FALSE(w.armory->miniGunDrone->isEnabled);
    EXPECT_FALSE(w.armory->radiationDrone->isEnabled);
    EXPECT_FALSE(w.armory->revolveShuriken[0]->isEnabled);
    // Clearing the flag isn't enough; the drone's object must be switched off as well.
    EXPECT_FALSE(w.armory->miniGunDrone->gameObject().activeSelf());
}

TEST(FlameNova, HitsOnceAndSetsBurningThatTicks) {
    AbilityWorld w;
    EnemyController* cube = w.Cube({5.0f, 0.0f, 0.0f});
    EnemyController* outside = w.Cube({-9.5f, 0.0f, 0.0f});
    w.tank->AddAbility(Ability::FlameNova);
    w.Shoot();
    // The burst takes time to reach a cube five units away, and burning starts only with the hit.
    // So the first 0.5 s tick is still to come and the loss is exactly 20.
    w.Seconds(0.6f);
    EXPECT_NEAR(1.0e6f - cube->hp, 20.0f, 0.01f) << "one hit per burst";
    EXPECT_EQ(outside->hp, 1.0e6f);
    EXPECT_TRUE(cube->burningCtrl->GetIsBurning());
    // Covers the rest of the 3 s of burning, whose six ticks bring the total to 20 + 12 = 32.
    w.Seconds(3.0f);
    EXPECT_FALSE(cube->burningCtrl->GetIsBurning());
    // Burning 10 × 0.2 per 0.5 s tick for 3 s: 6 ticks.
    EXPECT_NEAR(1.0e6f - cube->hp, 20.0f + 6.0f * 2.0f, 0.01f);
}

TEST(Icicle, FirstThreeCubesOfTheListFromAlternatingSets) {
    AbilityWorld w;
    for (int i = 0; i < 5; ++i) w.Cube({-8.0f + 4.0f * static_cast<float>(i), 0.0f, 6.0f});
    IcicleAbilityController* icicles = w.armory->icicleAbility;
    icicles->SummonIcicle();
    // startIndex tells which half of the six icicles was used last: 3 stands for icicles 3 to 5,
    // and the next call goes back to 0 to 2. A second summons can thus begin while the first set
    // is still out.
    EXPECT_EQ(icicles->startIndex, 3);
    int out = 0;
    for (IcicleController* i : icicles->icicle) out += i->IsOut() ? 1 : 0;
    EXPECT_EQ(out, 3);
    EXPECT_TRUE(icicles->icicle[3]->IsOut() && icicles->icicle[4]->IsOut() && icicles->icicle[5]->IsOut());
    w.Seconds(0.3f);
    icicles->SummonIcicle();
    EXPECT_EQ(icicles->startIndex, 0);
    EXPECT_TRUE(icicles->icicle[0]->IsOut() && icicles->icicle[3]->IsOut()) << "the first set keeps sinking";
    w.Seconds(0.1f);
    const auto& list = w.enemies->EnemyList();
    for (int i = 0; i < 5; ++i) {
        const bool frozen = list[static_cast<std::size_t>(i)]->crowdControlMgr->GetIsFrozen();
        // Both summons pick from the front of the list, so the same three cubes are hit and the
        // last two never freeze.
        EXPECT_EQ(frozen, i < 3) << i;
    }
    w.Seconds(1.5f);
    for (IcicleController* i : icicles->icicle) EXPECT_FALSE(i->IsOut());
}

TEST(ThunderStorm, StrikesTheNearestCubeAndNothingBeyondAHundred) {
    AbilityWorld w;
    // The only cube so far, and beyond the reach of a hundred, so the first call must not start a
    // strike.
    EnemyController* far = w.Cube({150.0f, 0.0f, 0.0f});
    w.armory->thunderStorm->FireThunderStorm();
    EXPECT_FALSE(w.armory->thunderStorm->IsStriking());
    EnemyController* near = w.Cube({3.0f, 0.0f, 0.0f});
    EnemyController* nearer = w.Cube({0.0f, 0.0f, -2.0f});
    w.armory->thunderStorm->FireThunderStorm();
    w.Seconds(0.4f);
    EXPECT_EQ(far->hp, 1.0e6f);
    EXPECT_EQ(near->hp, 1.0e6f);
    EXPECT_NEAR(1.0e6f - nearer->hp, 18.0f, 0.01f);
    // The stun lasts 1 s, so it still holds 0.4 s after the call although the strike itself is
    // over.
    EXPECT_TRUE(nearer->crowdControlMgr->GetIsLightning());
    EXPECT_FALSE(w.armory->thunderStorm->IsStriking());
}

TEST(Shield, AbsorbsAllContactsOfOneStepAndRegrowsOnlyInWaves) {
    AbilityWorld w;
    w.tank->AddAbility(Ability::Shield);
    ShieldController* shield = w.buff->shield;
    ASSERT_TRUE(shield->IsIntact());
    // Two cubes with 5 hp touch the tank from opposite sides in the same step. The shield breaks
    // on this step but must absorb both, leaving the tank at its full 100.
    EnemyController* a = w.Cube({0.8f, 0.0f, 0.0f}, 5.0f);
    EnemyController* b = w.Cube({-0.8f, 0.0f, 0.0f}, 5.0f);
    w.Frames(1);
    EXPECT_FALSE(a->IsEnabled);
    EXPECT_FALSE(b->IsEnabled);
    EXPECT_EQ(w.tank->CurrentHp, 100.0f);
    EXPECT_TRUE(shield->IsBroken);
    w.Gun().SetIsFireEnable(false);
    w.Seconds(3.0f);
    EXPECT_TRUE(shield->IsBroken) << "no regrowth between waves";
    w.Gun().SetIsFireEnable(true);
    // The regrowth time is 2 s and counts only with firing on; the 3 s before this added nothing
    // to it.
    w.Seconds(2.1f);
    EXPECT_TRUE(shield->IsIntact());
    // The first call uses up the intact shield and reports the attack as absorbed, so the second
    // finds it broken.
    EXPECT_TRUE(w.buff->AbsorbBossAttack());
    EXPECT_FALSE(w.buff->AbsorbBossAttack()) << "broken: the next attack reaches the tank";
    w.tank->ResetTankState(0);
    EXPECT_FALSE(w.buff->IsShieldIntact()) << "a switched-off shield absorbs nothing";
}

TEST(LightningShield, EachChargeStunsOneCubeAndRecharges) {
    AbilityWorld w;
    w.tank->AddAbility(Ability::LightningShield);
    LightningShieldController* ls = w.buff->lightningShield;
    w.Frames(1);
    // The charges circle the tank, so the position is read after a frame and the cube is put right
    // on the first charge, to be touched in the next step.
    const glm::vec3 charge = ls->lightningFx[0]->transform().position();
    EnemyController* cube = w.Cube(glm::vec3(charge.x, 0.0f, charge.z));
    w.Frames(1);
    EXPECT_FALSE(ls->isEnabled[0]);
    EXPECT_TRUE(cube->crowdControlMgr->GetIsLightning());
    EXPECT_EQ(cube->crowdControlMgr->GetCrowdControlMoveSpeed(), 0.0f);
    EXPECT_EQ(cube->hp, 1.0e6f) << "no damage";
    // Takes the cube away so that it can't use up the charge again once it is back.
    cube->ReturnEnemy();
    // Just over the regeneration time of 3 s.
    w.Seconds(3.1f);
    EXPECT_TRUE(ls->isEnabled[0]);
}

}  // namespace
}  // namespace qs::test
