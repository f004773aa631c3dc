#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The scene's one sun-like light and its ambient term; every field may change each frame
// (the day-and-night cycle blends them). The light travels along its rotation's forward
// (+z turned by `rotation`).
struct DirectionalLight {
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // 0: no shadows, 1: shadowed surfaces get only the ambient light.
    float shadowStrength = 0.8f;
    glm::vec3 ambientColor{0.35f, 0.38f, 0.45f};

    glm::vec3 Direction() const { return rotation * glm::vec3(0.0f, 0.0f, 1.0f); }
};

}  // namespace engine
