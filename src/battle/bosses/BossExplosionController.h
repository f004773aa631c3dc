#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace qs {

// The debris of a boss explosion: pieces that sit together as a broken body, then 0.3 s after
// the blast fly outwards 20 to 30 units (local) over 1 s with ease-out-quad, tumbling. Plays
// each time its effect object is (re)activated, as the effect sets do.
class BossExplosionController : public engine::Behaviour {
public:
    static constexpr float kDelay = 0.3f;    // s after the blast
    static constexpr float kFlyTime = 1.0f;  // s
    static constexpr float kMinDistance = 20.0f;
    static constexpr float kMaxDistance = 30.0f;

    std::vector<engine::Transform*> debris;
    std::vector<glm::vec3> pos;  // recorded local positions
    std::vector<glm::quat> rot;  // recorded local rotations
    std::vector<glm::vec3> dir;  // unit vectors from the centre (zero at the centre)
    int plays = 0;

    void PlayExplosion();

    void Awake() override;
    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace qs
