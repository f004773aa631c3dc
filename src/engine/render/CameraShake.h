#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// Camera shakes that add up: each one wobbles with smooth noise whose speed is its
// roughness and whose size is its magnitude, fading in and then out. The owner calls
// Update once a frame and adds the offsets to the camera's position and rotation.
class CameraShake {
public:
    // How strongly one unit of shake moves the camera (world units) and turns it (degrees).
    glm::vec3 positionInfluence{0.15f, 0.15f, 0.15f};
    glm::vec3 rotationInfluence{1.0f, 1.0f, 1.0f};

    // A single shake: fades in over fadeInTime seconds (0: at once), then at once starts
    // fading out over fadeOutTime seconds; removed when it has faded out.
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    // Advances every shake by dt seconds and recomputes the offsets.
    void Update(float dt);
    void Clear();

    const glm::vec3& PositionOffset() const { return positionOffset_; }
    // Euler angles in degrees.
    const glm::vec3& RotationOffset() const { return rotationOffset_; }
    int ActiveCount() const { return static_cast<int>(shakes_.size()); }

private:
    struct Shake {
        float magnitude, roughness, fadeInTime, fadeOutTime;
        float fade;  // 0..1
        bool fadingIn;
        float tick;
        float seed;
    };
    std::vector<Shake> shakes_;
    glm::vec3 positionOffset_{0.0f};
    glm::vec3 rotationOffset_{0.0f};
    std::uint32_t nextSeed_ = 1;
};

}  // namespace engine
