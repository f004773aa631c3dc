/*
 * Turns a requested direction into planar velocity, moves the tank by it in the physics step and
 * swings the model round in the frame update. FixedUpdate reads only the velocity and Update only
 * the direction, so the model can turn while movement is disabled. Disabling movement or placing
 * the tank clears the velocity, which stays zero until the next SetMoveDirection.
 */
#include "tank/TankMotor.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/InGameManager.h"
#include "core/UserConfig.h"
#include "tank/Balance.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace qs {

namespace {

void FaceDirection(engine::Transform& t, const glm::vec3& dir) {
    const glm::vec3 flat(dir.x, 0.0f, dir.z);
    if (glm::length(flat) <= 0.00001f) return;
    t.LookAt(t.position() + flat);
}

}  // namespace

void TankMotor::OnCloned(const engine::CloneMap& map) { tankModelTransform = map.Remap(tankModelTransform); }

void TankMotor::Awake() {
    if (!tankModelTransform) tankModelTransform = transform().Find("TankModel");
}

void TankMotor::SetMoveDirection(const glm::vec3& dir) {
    moveDirection = dir;
    if (!IsMoveEnable) {
        velocity = glm::vec3(0.0f);
        return;
    }
    // The no-movement direction (0, 1, 0) has no planar part; the body stays on the ground.
    const glm::vec3 planar(dir.x, 0.0f, dir.z);
    const float len = glm::length(planar);
    // MoveSpeed 10 with direction (3, 0, 4) gives length 5 and velocity (6, 0, 8); the length test
    // avoids dividing by zero.
    velocity = len <= 0.00001f ? glm::vec3(0.0f) : planar / len * MoveSpeed;
}

void TankMotor::SetFixedDirection(const glm::vec3& dir) {
    if (tankModelTransform) FaceDirection(*tankModelTransform, dir);
}

void TankMotor::SetFixedPosition(const glm::vec3& pos) {
    transform().SetPosition(glm::vec3(pos.x, 0.0f, pos.z));
    velocity = glm::vec3(0.0f);
}

void TankMotor::SetIsMoveEnable(bool isOn) {
    IsMoveEnable = isOn;
    if (!isOn) velocity = glm::vec3(0.0f);
}

void TankMotor::FixedUpdate() {
    if (velocity.x == 0.0f && velocity.z == 0.0f) return;
    glm::vec3 p = transform().position() + velocity * world().time().fixedDeltaTime;
    // The battlefield's walls hold the tank in: its square stays inside the field.
    if (const InGameManager* game = InGameManager::Instance) {
        // MapWidth and MapHeight reach from the origin to a wall: width 10 and half 1 let x run
        // from -9 to 9.
        const float half = Balance().tankNormalSize;
        p.x = std::clamp(p.x, -game->MapWidth + half, game->MapWidth - half);
        p.z = std::clamp(p.z, -game->MapHeight + half, game->MapHeight - half);
    }
    p.y = 0.0f;
    transform().SetPosition(p);
}

void TankMotor::Update() {
    if (!tankModelTransform) return;
    if (moveDirection.x == 0.0f && moveDirection.z == 0.0f) return;
    const glm::vec3 forward = tankModelTransform->forward();
    // At 60 frames a second k is 0.5, so the blend goes halfway to the target; from 1/30 s up it
    // is 1 and the model snaps round.
    const float k = std::clamp(world().time().deltaTime * 30.0f, 0.0f, 1.0f);
    FaceDirection(*tankModelTransform, forward + (moveDirection - forward) * k);
}

}  // namespace qs
