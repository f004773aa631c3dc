/*
 * Slows a cube whose centre lies strictly inside a trail point's radius, comparing squared
 * distances to avoid a root.
 */
#include "tank/unique/PathOfFrostController.h"

#include "battle/EnemyController.h"

namespace qs {

bool PathOfFrostController::Touch(const CollInfo& point, EnemyController& enemy) {
    const glm::vec3 d = enemy.CurrentPosition() - point.pos;
    if (d.x * d.x + d.y * d.y + d.z * d.z >= point.sqrtRadius) return false;
    enemy.SetPathOfFrostSlow();
    return true;
}

}  // namespace qs
