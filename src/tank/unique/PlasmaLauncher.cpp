/*
 * Fires one main ball and turns its burst into a ring of smaller ones. Fire stores the ring's
 * damage and gives the main ball a callback to Split, which reads the burst position and heading
 * from that ball. Empty ball slots are skipped.
 */
#include "tank/unique/PlasmaLauncher.h"

#include <glm/gtc/quaternion.hpp>

#include "tank/unique/PlasmaBallController.h"

namespace qs {

glm::vec3 PlasmaLauncher::SeparateDirection(const glm::vec3& forward, int i) {
    // Whole degrees, 360 × i / 12, about the vertical axis.
    const float degrees = static_cast<float>(360 * i / kSeparateCount);
    // Ball 3 turns by 90°, which takes a forward of (0, 0, 1) to (1, 0, 0).
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) * forward;
}

void PlasmaLauncher::Fire(const glm::vec3& from, const glm::vec3& direction, float mainDamage, float sepDamage) {
    if (!plasmaMainBullet) return;
    separateDamage = sepDamage;
    // The callback holds this launcher's address, so the launcher must stay in place until the
    // main ball bursts or is disabled.
    plasmaMainBullet->Fire(mainDamage, from, direction, true, [this](PlasmaBallController& main) { Split(main); });
}

void PlasmaLauncher::Split(PlasmaBallController& main) {
    const glm::vec3 centre = main.Position();
    const glm::vec3 forward = main.direction;
    for (int i = 0; i < kSeparateCount; ++i) {
        PlasmaBallController* ball = seperatePlasmaBullet[static_cast<std::size_t>(i)];
        if (!ball) continue;
        const glm::vec3 d = SeparateDirection(forward, i);
        // Each ball starts one unit out from the centre along its own heading. It gets no
        // callback, so it does not split again.
        ball->Fire(separateDamage, centre + d, d, false, nullptr);
    }
}

void PlasmaLauncher::DisableAll() {
    if (plasmaMainBullet) plasmaMainBullet->SetDisabled();
    for (PlasmaBallController* ball : seperatePlasmaBullet)
        if (ball) ball->SetDisabled();
}

}  // namespace qs
