#pragma once

#include "battle/EnemyController.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace qs {

class DropTheCubeBossController;

// A grey block the DropTheCube boss calls down. It appears 25 units above its spot with a red
// warning disc on the ground beneath it, falls after 1.5 s in 0.3 s, and on landing (only if
// its boss still fights) shakes the camera and joins the enemy list as a still obstacle that
// loses 2 % of its hit points every second. It deals the boss's contact damage and breaks on
// touching the tank; it never splits and pays nothing. Until it lands it is neither in the
// list nor hittable.
class DroppedCubeBossController : public EnemyController {
public:
    static constexpr float kDropHeight = 25.0f;   // units above the ground at first
    static constexpr float kWarnTime = 1.5f;      // s before it falls
    static constexpr float kFallTime = 0.3f;      // s of falling, ease-in-out-quint
    static constexpr float kDecayInterval = 1.0f; // s between decay steps

    float currentDecreaseHpTime = kDecayInterval;
    engine::AudioSource* dropSfx = nullptr;          // the landing
    engine::AudioSource* dropIndicateSfx = nullptr;  // the warning
    DropTheCubeBossController* bossCtrl = nullptr;
    engine::Transform* indicator = nullptr;  // the warning disc on the ground (may be null)
    bool hasLanded = false;

    void SetBossController(DropTheCubeBossController* boss) { bossCtrl = boss; }

    void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                      const glm::vec3& direction, float speed, bool isSummonFx) override;
    void AddHp(float value, bool isFlicking, const glm::vec3& attackDir) override;
    void OnCollisionToTank(const glm::vec3& dir) override;
    void ReturnEnemy() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // True between the call-down and the landing.
    bool IsFalling() const { return fallElapsed >= 0.0f; }

private:
    void Land();
    void PlaceIndicator(float height, float progress);
    glm::vec3 groundPos{0.0f};
    float fallElapsed = -1.0f;  // s since the call-down; < 0 when not on its way
};

}  // namespace qs
