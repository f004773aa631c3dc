#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace qs {

// A boss's damage zone: a flat rectangle on the ground along its object's local +x axis, from
// the object's origin out to `length`, `halfWidth` to each side. While switched on, the tank
// entering it takes attackDamage once per entry (an intact shield takes the blow instead).
// Checked every physics step against the tank's square.
class BossAttackColliderController : public engine::Behaviour {
public:
    float attackDamage = 0.0f;
    float length = 30.0f;    // world units
    float halfWidth = 1.0f;  // world units
    bool isOn = false;
    int hitsDealt = 0;  // entries that cost the tank (read by tests)

    void SetOnOffAttackCollider(bool isEnabled);
    // Whether a square of half-side `half` centred at p (ground plane) overlaps the zone.
    bool Overlaps(const glm::vec3& p, float half) const;

    void Start() override;
    void FixedUpdate() override;

private:
    bool tankInside = false;
};

}  // namespace qs
