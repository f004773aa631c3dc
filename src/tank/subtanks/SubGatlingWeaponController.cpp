/*
 * Grants AttackSpeedUp when a battle is prepared and keeps the minigun part turning, whether or
 * not the gun fires.
 */
#include "tank/subtanks/SubGatlingWeaponController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/types/GatlingWeaponController.h"

namespace qs {

void SubGatlingWeaponController::PrepareToWeapon() {
    SubTankWeaponController::PrepareToWeapon();
    GrantAbility(UserConfig::AbilityType::AttackSpeedUp);
}

void SubGatlingWeaponController::LateUpdate() {
    if (!minigun) return;
    const float degrees = GatlingWeaponController::kSpinDegreesPerSecond * world().time().deltaTime;
    // Multiplying on the right turns the part about its own z axis, wherever the turret points.
    minigun->SetLocalRotation(minigun->localRotation() *
                              glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace qs
