/*
 * Gives the tank's special weapons shared rules for firing, critical hits, damage and ground
 * geometry. A shot typically passes its damage through WithCritical and the result to Deal, with a
 * direction from Flat. The overlap and field tests ignore height, and a missing tank or weapon
 * simply means no firing and no critical hits.
 */
#include "tank/unique/ShotDamage.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "battle/EnemyController.h"
#include "battle/InGameManager.h"
#include "engine/runtime/Random.h"
#include "tank/Balance.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"

namespace qs::shot {

TankWeaponController* MainWeapon() {
    TankController* tank = TankController::Instance;
    return tank ? tank->TankWeapon() : nullptr;
}

bool FiringEnabled() {
    const TankWeaponController* weapon = MainWeapon();
    return weapon && weapon->IsFireEnabled;
}

float WithCritical(engine::Random& random, float damage, bool* critical) {
    const TankController* tank = TankController::Instance;
    // The random number is drawn only when the ability is selected, so without it the generator's
    // sequence is left untouched.
    const bool crit = tank && tank->IsAbilitySelected(UserConfig::AbilityType::Critical) &&
                      random.Value() < Balance().criticalPer;
    if (critical) *critical = crit;
    return crit ? damage * Balance().criticalMultiply : damage;
}

void Deal(EnemyController& enemy, float damage, bool isFlicking, const glm::vec3& attackDir, DamageSource source) {
    if (!enemy.IsEnabled) return;
    enemy.TakeDamage(damage, source, isFlicking, attackDir);
}

bool Overlaps(const glm::vec3& p, float half, const EnemyController& enemy) {
    const glm::vec3& e = enemy.CurrentPosition();
    const float size = enemy.EnemySize();
    // Compares two axis-aligned squares. With half 0.4 and size 0.5 they overlap while the centres
    // are less than 0.9 apart in both x and z; touching edges do not count.
    return p.x + half > e.x - size && p.x - half < e.x + size && p.z + half > e.z - size && p.z - half < e.z + size;
}

glm::vec3 Flat(const glm::vec3& v) {
    const glm::vec3 f(v.x, 0.0f, v.z);
    const float len = glm::length(f);
    // A nearly vertical or zero vector returns zero rather than dividing by a tiny length, so
    // callers can get a direction without length.
    return len > 0.00001f ? f / len : glm::vec3(0.0f);
}

glm::quat LookRotation(const glm::vec3& dir) {
    const float len = glm::length(dir);
    if (len < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = dir / len;
    glm::vec3 r = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), f);
    // Straight up or down is parallel to the up axis and gives no right vector, so the z axis
    // stands in for it.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0.0f, 0.0f, 1.0f), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

bool OutsideField(const glm::vec3& p, float half) {
    const InGameManager* game = InGameManager::Instance;
    const float w = game ? game->MapWidth : InGameManager::kDefaultMapWidth;
    const float h = game ? game->MapHeight : InGameManager::kDefaultMapHeight;
    // Width and height are compared with distances from the origin, so the field runs from -w to
    // +w and from -h to +h.
    return std::fabs(p.x) + half > w || std::fabs(p.z) + half > h;
}

}  // namespace qs::shot
