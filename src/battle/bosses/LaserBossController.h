#pragma once

#include <array>

#include "battle/bosses/BossEnemyController.h"
#include "engine/runtime/Routine.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace qs {

class BossAttackColliderController;

// The Laser boss: drifts along a diagonal bouncing off the walls while two beams turn around
// it at 20° per second. Each attack shows the beams as thin warning lines for 1.5 s, burns for
// 4 s at full width (only then do they hurt), and fades for 1.5 s. Every 20 % of its hit points
// it releases two cubes of tier 3 or 4; touching the tank stops it for 1 s.
class LaserBossController : public BossEnemyController {
public:
    static constexpr float kTurnRate = 20.0f;    // degrees per second
    static constexpr float kWarnTime = 1.5f;     // s
    static constexpr float kBurnTime = 4.0f;     // s
    static constexpr float kFadeTime = 1.5f;     // s
    static constexpr float kReleaseStep = 0.2f;  // of maxHp
    static constexpr int kDefeatAchievement = 2;

    float attackCoolTime = 10.0f;  // base pause between attacks, s
    float currentAttackCoolTime = 0.0f;
    engine::Transform* laserAnchor = nullptr;
    std::array<BossAttackColliderController*, 2> attackCollider{};
    std::array<engine::Transform*, 2> laserTransform{};
    engine::AudioSource* laserAttackSfx = nullptr;
    engine::AudioSource* laserSfx = nullptr;
    int attacksStarted = 0;

    void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                      const glm::vec3& direction, float speed, bool isSummonFx) override;
    void AddHp(float value, bool isFlicking, const glm::vec3& attackDir) override;
    void OnCollisionToTank(const glm::vec3& dir) override;
    void ReturnEnemy() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Starts one attack (warning, burn, fade).
    void Attack();

private:
    engine::Routine AttackRoutine();
    void SetBeams(const glm::vec3& scale, bool zonesOn);
    float anchorYaw = 0.0f;
};

}  // namespace qs
