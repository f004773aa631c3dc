#pragma once

#include <glm/gtc/quaternion.hpp>

#include "battle/DamageLedger.h"
#include <glm/vec3.hpp>

namespace engine {
class Random;
}

namespace qs {

class EnemyController;
class TankWeaponController;

// What every unique shot and sub-tank weapon shares: the main tank's gun state, the critical
// roll, the damage call with its report by source, and the ground-plane overlap tests.
namespace shot {

// The active tank's gun (null when no tank is active).
TankWeaponController* MainWeapon();
// The active tank's gun may fire (a wave is being played).
bool FiringEnabled();
// damage × criticalMultiply when the Critical ability is chosen and the roll is below
// criticalPer; `critical` tells which.
float WithCritical(engine::Random& random, float damage, bool* critical = nullptr);
// Damages an enemy (TakeDamage), counted for `source` in the battle's damage ledger. Ignored for
// a disabled enemy.
void Deal(EnemyController& enemy, float damage, bool isFlicking, const glm::vec3& attackDir, DamageSource source);
// A square of half size `half` at p overlaps the enemy's square (strict, on x and z).
bool Overlaps(const glm::vec3& p, float half, const EnemyController& enemy);
// The horizontal unit vector of v, or zero.
glm::vec3 Flat(const glm::vec3& v);
// The rotation whose forward (+z) is `dir` with y up (identity for a zero vector).
glm::quat LookRotation(const glm::vec3& dir);
// p lies beyond the battlefield's edge by more than `half` (in the direction of travel or not).
bool OutsideField(const glm::vec3& p, float half);

}  // namespace shot
}  // namespace qs
