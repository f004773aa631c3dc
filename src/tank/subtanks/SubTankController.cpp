/*
 * Steers a sub tank towards a place beside and behind the main tank and passes battle preparation
 * and reset on to the weapon on the same object. FixedUpdate works out a new heading at intervals
 * and moves along the last one in between. SetOnSubTank starts the following and chooses the side.
 */
#include "tank/subtanks/SubTankController.h"

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/TankController.h"
#include "tank/subtanks/SubTankWeaponController.h"
#include "tank/unique/ShotDamage.h"

namespace qs {

SubTankController* SubTankController::Instance = nullptr;

void SubTankController::Awake() {
    Instance = this;
    // The lookup uses the base class, so it fits whichever weapon type the assembly added.
    subTankWeapon = gameObject().GetComponent<SubTankWeaponController>();
}

void SubTankController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SubTankController::SetOnSubTank(const glm::vec3& position, bool leftSide) {
    gameObject().SetActive(true);
    transform().SetPosition(glm::vec3(position.x, 0.0f, position.z));
    isLeftSide = leftSide;
    isFollow = true;
    moveDirection = glm::vec3(0.0f);
    // The first heading comes only after a full interval; until then the tank stands still.
    currDirUpdateTime = kRefreshTime;
}

void SubTankController::SetOnOffFollowMainTank(bool isOn) {
    isFollow = isOn;
    if (!isOn) moveDirection = glm::vec3(0.0f);
}

void SubTankController::PrepareToBattle() {
    if (subTankWeapon) subTankWeapon->PrepareToWeapon();
}

void SubTankController::ResetWeapon() {
    if (subTankWeapon) subTankWeapon->ResetWeapon();
}

glm::vec3 SubTankController::FollowPoint() const {
    const TankController* tank = TankController::Instance;
    // Without a main tank the place is the sub tank's own position, which makes the way there
    // zero.
    return tank ? tank->CurrentPosition + targetOffset : transform().position();
}

void SubTankController::FixedUpdate() {
    if (!isFollow) return;
    const float dt = world().time().fixedDeltaTime;
    currDirUpdateTime -= dt;
    if (currDirUpdateTime < 0.0f) {
        currDirUpdateTime = kRefreshTime;
        if (const TankController* tank = TankController::Instance) {
            // The main tank's root keeps its anchor's rotation (only its model turns), so the
            // places stay behind-left and behind-right in world terms.
            const engine::Transform& root = tank->transform();
            // With right as +x and forward as +z, the left place is (-1, 0, -1) from the main
            // tank.
            targetOffset = (isLeftSide ? -root.right() : root.right()) - root.forward();
            const glm::vec3 d = FollowPoint() - transform().position();
            const glm::vec3 flat(d.x, 0.0f, d.z);
            // Squared lengths are compared: at 1.5 units, 2.25 is not above 4, so it stands.
            // Normalising is reached only for a vector that is clearly not zero.
            moveDirection = glm::dot(flat, flat) > kStandRadius * kStandRadius ? glm::normalize(flat) : glm::vec3(0.0f);
            // Faces its place whenever the way there is not zero (never from a zero vector).
            if (glm::dot(flat, flat) > 1e-8f) transform().SetRotation(shot::LookRotation(flat));
        }
    }
    if (moveDirection != glm::vec3(0.0f)) transform().Translate(moveDirection * (moveSpeed * dt));
}

}  // namespace qs
