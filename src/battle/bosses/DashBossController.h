#pragma once

#include "battle/bosses/BossEnemyController.h"

namespace engine {
class AudioSource;
class LineRenderer;
}  // namespace engine

namespace qs {

// The Dash boss: drifts in a straight line bouncing off the walls; after 2 s (later 4 s) of
// drifting it stops and shows an aiming line at the tank for 1.5 s, then charges along it at
// bossMoveSpeedC. A charge ends on a wall (camera shake) or on the tank; either way two cubes
// of tier 2 or 3 break off and the boss rests 1.8 s. Damage never releases cubes. Contact hurts
// more while charging.
class DashBossController : public BossEnemyController {
public:
    enum class DashDirection { Direction = 0, Stay = 1, Chasing = 2 };

    engine::LineRenderer* tempLineRenderer = nullptr;  // the aiming line (may be null)
    float currentAttackCoolTime = 0.0f;                // s of drifting until the next charge
    DashDirection dashDir = DashDirection::Direction;
    float dashDamage = 0.0f;     // contact damage while charging
    float defaultDamage = 0.0f;  // contact damage otherwise
    int wallHits = 0;            // charges that ended on a wall since the arrival
    // Sounds (may be null): a rising whine while it aims, a thud when a charge hits a wall.
    engine::AudioSource* aimSfx = nullptr;
    engine::AudioSource* impactSfx = nullptr;

    static constexpr float kAimLength = 40.0f;

    void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                      const glm::vec3& direction, float speed, bool isSummonFx) override;
    void AddHp(float value, bool isFlicking, const glm::vec3& attackDir) override;
    void OnCollisionToTank(const glm::vec3& dir) override;
    void ReturnEnemy() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Starts a charge along the last aimed direction.
    void DashChasing();
    // Breaks two cubes off at right angles to dir.
    void SummonChild(const glm::vec3& dir);

private:
    void ShowAimLine(bool on);
    void RestAfterCharge();
    bool restoreDefaultDamage = false;  // the tank reads the contact damage after the touch
};

}  // namespace qs
