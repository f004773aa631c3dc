#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

// A body moved by its velocity on the ground plane: each physics step, after every
// FixedUpdate and before the trigger pass, position += velocity * step. Vertical motion is
// locked (the y of the velocity is ignored). A kinematic body is not moved by its velocity.
class Rigidbody final : public Behaviour {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other) : Behaviour(other), velocity_(other.velocity_), kinematic_(other.kinematic_) {}

    glm::vec3 velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& v) { velocity_ = glm::vec3(v.x, 0.0f, v.z); }
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic) { kinematic_ = kinematic; }
    // Moves to a world position now (y kept).
    void MovePosition(const glm::vec3& p);

    void Integrate(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 velocity_{0.0f};
    bool kinematic_ = false;
};

}  // namespace engine
