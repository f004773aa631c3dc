/*
 * Moves a body over the ground plane, directly or by velocity times step, reading its height back
 * from the transform so that y stays unchanged.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void Rigidbody::MovePosition(const glm::vec3& p) {
    Transform& t = transform();
    t.SetPosition(glm::vec3(p.x, t.position().y, p.z));
}

void Rigidbody::Integrate(float dt) {
    // A resting body leaves its transform unwritten.
    if (kinematic_ || (velocity_.x == 0.0f && velocity_.z == 0.0f)) return;
    Transform& t = transform();
    const glm::vec3 p = t.position();
    t.SetPosition(glm::vec3(p.x + velocity_.x * dt, p.y, p.z + velocity_.z * dt));
}

void Rigidbody::OnEnable() { world().AddRigidbody(this); }
void Rigidbody::OnDisable() { world().RemoveRigidbody(this); }

}  // namespace engine
