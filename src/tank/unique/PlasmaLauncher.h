#pragma once

#include <array>

#include <glm/vec3.hpp>

namespace qs {

class PlasmaBallController;

// The plasma shot shared by the Plasma tank and its sub tank: the main ball leaves along the
// barrel and, where it bursts, twelve separate balls leave 30° apart, the first along the main
// ball's flight. The separate-ball array has exactly twelve slots whatever the configuration
// says, so the spread and the slots always agree.
class PlasmaLauncher {
public:
    static constexpr int kSeparateCount = 12;
    static constexpr float kSpreadDegrees = 360.0f / kSeparateCount;

    PlasmaBallController* plasmaMainBullet = nullptr;
    std::array<PlasmaBallController*, kSeparateCount> seperatePlasmaBullet{};
    float separateDamage = 0.0f;

    // Fires the main ball; its burst fires the separate balls with `separateDamage`.
    void Fire(const glm::vec3& from, const glm::vec3& direction, float mainDamage, float separateDamage);
    // Every ball parked (battle end).
    void DisableAll();
    // Direction of separate ball i for a main ball flying along `forward` (horizontal).
    static glm::vec3 SeparateDirection(const glm::vec3& forward, int i);

private:
    void Split(PlasmaBallController& main);
};

}  // namespace qs
