#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace qs {

// Movement of the tank on the ground plane. The direction (0, 1, 0) means "no planar movement";
// any planar direction moves at the full MoveSpeed, whatever its length.
class TankMotor : public engine::Behaviour {
public:
    float MoveSpeed = 0.0f;  // units/s
    bool IsMoveEnable = false;
    engine::Rigidbody* body = nullptr;                // on the same object; may be absent
    engine::Transform* tankModelTransform = nullptr;  // turned toward the move direction
    glm::vec3 moveDirection{0.0f, 1.0f, 0.0f};
    glm::vec3 velocity{0.0f};  // planar velocity applied each physics step

    void SetMoveDirection(const glm::vec3& dir);
    const glm::vec3& GetMoveDirection() const { return moveDirection; }
    // Turns the model to face dir at once.
    void SetFixedDirection(const glm::vec3& dir);
    // Places the tank at (x, 0, z) and stops it.
    void SetFixedPosition(const glm::vec3& pos);
    void SetIsMoveEnable(bool isOn);

    void OnCloned(const engine::CloneMap& map) override;
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
};

}  // namespace qs
