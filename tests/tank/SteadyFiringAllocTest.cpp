// Counts heap allocations while the gun fires steadily: once the pools are warm a salvo, the
// bullets' flight, their wall hits and their return to the pool must not allocate; nor must the
// BattleShip's shells and cannon balls and six abilities' drones, blades, turrets and novas.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/DamageLedger.h"
#include "scene/AllocationCounter.h"
#include "TankTestWorld.h"

namespace qs::test {
namespace {

TEST(SteadyFiring, AllocatesNothingOnceThePoolsAreWarm) {
    TankTestWorld w;
    w.tank->AddAbility(UserConfig::AbilityType::DoubleShot);
    w.tank->AddAbility(UserConfig::AbilityType::MultiShot);
    w.tank->AddAbility(UserConfig::AbilityType::PiercingShot);
    w.config.attackSpeed = 0.05f;
    // Targets in the line of fire, too tough to die, so hits and piercing run too.
    for (int i = 0; i < 5; ++i) w.Cube({0.0f, 0.0f, 3.0f + 2.0f * static_cast<float>(i)});
    w.tank->TankModel()->turretDirection = {0.0f, 0.0f, 1.0f};
    w.Gun().SetIsFireEnable(true);
    auto fireFor = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            w.Gun().Fire();
            w.Frames(1);
        }
    };
    fireFor(200);  // warm-up: every code path has run once
    const long before = engine::test::AllocationCount();
    fireFor(500);
    EXPECT_EQ(engine::test::AllocationCount() - before, 0);
    EXPECT_GT(w.Gun().shotCount, 100);
}

TEST(SteadyFiring, TheBattleShipWithSixAbilitiesAllocatesNothingOnceWarm) {
    using Ability = UserConfig::AbilityType;
    TankTestWorld w(static_cast<int>(UserConfig::TankType::BattleShip));
    DamageLedger ledger;
    DamageLedger* previous = DamageLedger::Instance;
    DamageLedger::Instance = &ledger;
    w.config.attackSpeed = 0.1f;
    w.config.minigunDroneDamageMultiply = 0.5f;
    w.config.radiationDroneDamageMultiply = 0.5f;
    w.config.shurikenDamageMultiply = 1.0f;
    w.config.shurikenRequiredAttackCount = 3;
    w.config.revolveShurikenDamageMultiply = 0.5f;
    w.config.guardianTurretAttackSpeed = 0.3f;
    w.config.guardianTurretDamageMultiply = 0.5f;
    w.config.guardianTurretLifeTime = 2.0f;
    w.config.guardianTurretRequiredAttackCount = 4;
    w.config.fireStormDamageMultiply = 1.0f;
    w.config.fireStormRequiredAttackCount = 5;
    w.config.fireStormBurningDamageMultiply = 0.2f;
    w.config.fireStormBurningDuration = 2.0f;
    w.config.fireStormBurningTick = 0.5f;
    const Ability six[] = {Ability::MinigunDrone, Ability::RadiationBulletDrone, Ability::Shuriken,
                           Ability::RevolveShuriken, Ability::GuardianTurret, Ability::FlameNova};
    for (Ability a : six) w.tank->AddAbility(a);
    // A ring of cubes too tough to die, near enough for every weapon to reach one.
    for (int i = 0; i < 12; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / 12.0f;
        const float r = i % 2 ? 2.5f : 5.0f;
        w.Cube({r * std::cos(angle), 0.0f, r * std::sin(angle)});
    }
    w.tank->TankModel()->turretDirection = {0.0f, 0.0f, 1.0f};
    w.Gun().SetIsFireEnable(true);
    auto fireFor = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / TankTestWorld::kFrame); ++i) {
            w.Gun().Fire();
            w.Frames(1);
        }
    };
    fireFor(12.0f);  // warm-up: every weapon has fired, every pool has grown to its use
    const long before = engine::test::AllocationCount();
    fireFor(20.0f);
    EXPECT_EQ(engine::test::AllocationCount() - before, 0);
    EXPECT_GT(w.Gun().shotCount, 100);
    for (Ability a : {Ability::MinigunDrone, Ability::RadiationBulletDrone, Ability::Shuriken, Ability::RevolveShuriken,
                      Ability::GuardianTurret, Ability::FlameNova, Ability::Bombard})
        EXPECT_GT(ledger.Total(DamageSource::Ability(a)), 0.0) << static_cast<int>(a);
    DamageLedger::Instance = previous;
}

}  // namespace
}  // namespace qs::test
