/*
 * Adds the start ability and turns the minigun each frame, whether or not the gun fires.
 */
#include "tank/types/GatlingWeaponController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace qs {

void GatlingWeaponController::SetWeaponInfo(float damage) {
    TankWeaponController::SetWeaponInfo(damage);
    AddStartAbility(UserConfig::AbilityType::AttackSpeedUp);
}

void GatlingWeaponController::LateUpdate() {
    if (!minigun) return;
    const float degrees = kSpinDegreesPerSecond * world().time().deltaTime;
    // The turn is multiplied on the right, so it is about the gun's own z axis; a 1/60 s frame
    // adds 18 degrees.
    minigun->SetLocalRotation(minigun->localRotation() *
                              glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace qs
