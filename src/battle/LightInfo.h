#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace qs {

// One light set of the day-and-night cycle.
struct LightInfo {
    glm::vec4 dirLightColor{1.0f};
    glm::vec3 dirLightRotation{50.0f, -30.0f, 0.0f};  // Euler degrees
    float dirLightIntensity = 1.0f;
    float shadowStrength = 0.8f;
    glm::vec4 ambientColor{0.35f, 0.38f, 0.45f, 1.0f};
};

}  // namespace qs
