/*
 * Carries an ability hit through to the enemy's TakeDamage. The short DealWithCritical supplies
 * the configured factor to the long one, which rolls once, scales the amount and passes it to
 * Deal.
 */
#include "tank/abilities/AbilityDamage.h"

#include "battle/DamageLedger.h"
#include "battle/EnemyController.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/TankController.h"

namespace qs {

bool AbilityDamage::RollCritical(engine::World& world) {
    const TankController* tank = TankController::Instance;
    // Without an active tank no hit is critical.
    if (!tank || !tank->IsAbilitySelected(UserConfig::AbilityType::Critical)) return false;
    return world.random().Value() < Balance().criticalPer;
}

void AbilityDamage::Deal(engine::World& world, EnemyController& enemy, float amount, bool isFlicking,
                         const glm::vec3& attackDir, UserConfig::AbilityType source) {
    (void)world;
    enemy.TakeDamage(amount, DamageSource::Ability(source), isFlicking, attackDir);
}

bool AbilityDamage::DealWithCritical(engine::World& world, EnemyController& enemy, float amount, bool isFlicking,
                                     const glm::vec3& attackDir, UserConfig::AbilityType source,
                                     float criticalFactor) {
    const bool critical = RollCritical(world);
    // With a factor of 2, an amount of 10 becomes 20 on a critical and stays 10 otherwise.
    Deal(world, enemy, critical ? amount * criticalFactor : amount, isFlicking, attackDir, source);
    return critical;
}

bool AbilityDamage::DealWithCritical(engine::World& world, EnemyController& enemy, float amount, bool isFlicking,
                                     const glm::vec3& attackDir, UserConfig::AbilityType source) {
    // The factor is read at each hit, so a changed balance applies from the next one.
    return DealWithCritical(world, enemy, amount, isFlicking, attackDir, source, Balance().criticalMultiply);
}

}  // namespace qs
