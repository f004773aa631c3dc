/*
 * Gives the shared ground trail its burning effect: Touch compares squared lengths, which avoids a
 * root, and its true result makes the base class count the touch and play the sound.
 */
#include "tank/unique/BlazeController.h"

#include "battle/EnemyController.h"
#include "tank/Balance.h"

namespace qs {

float BlazeController::FirstPointLife() const { return Balance().blazeDuration; }

bool BlazeController::Touch(const CollInfo& point, EnemyController& enemy) {
    const glm::vec3 d = enemy.CurrentPosition() - point.pos;
    const float size = enemy.EnemySize();
    if (size * size + d.x * d.x + d.y * d.y + d.z * d.z >= point.sqrtRadius) return false;
    enemy.SetBurning(UserConfig::AbilityType::Blaze);
    return true;
}

}  // namespace qs
