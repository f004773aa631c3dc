#pragma once

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"

namespace qs::ability {

inline glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

// Turns t about the vertical to look at point (at its own height).
inline void FaceLevel(engine::Transform& t, const glm::vec3& point) {
    const glm::vec3 here = t.position();
    const glm::vec3 level(point.x, here.y, point.z);
    if (glm::length(level - here) > 1e-4f) t.LookAt(level);
}

}  // namespace qs::ability
