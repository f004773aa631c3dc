#pragma once

#include <vector>

#include "battle/bosses/BossEnemyController.h"
#include "engine/runtime/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace qs {

class DroppedCubeBossController;

// The DropTheCube boss: drifts and bounces like a cube; 4.5 s after its arrival and then every
// 8 s it calls down two or three grey blocks, 0.7 s apart, onto random spots (each with its
// ground warning, see DroppedCubeBossController). A block has a third of the boss's hit points.
// Every 10 % of its hit points the boss releases two cubes of tier 2 or 3. Its blocks come
// from its own pool of 20 (more are made if a fight needs them) and all vanish with it.
class DropTheCubeBossController : public BossEnemyController {
public:
    static constexpr int kPoolSize = 20;
    static constexpr float kFirstAttackDelay = 4.5f;  // s after the arrival
    static constexpr float kDropInterval = 0.7f;      // s between the blocks of a volley
    static constexpr float kReleaseStep = 0.1f;       // of maxHp
    static constexpr int kDefeatAchievement = 6;

    engine::GameObject* child = nullptr;  // the block template (carries a DroppedCubeBossController)
    std::vector<DroppedCubeBossController*> childList;         // handed out since the arrival
    std::vector<DroppedCubeBossController*> reserveChildList;  // idle
    float currentDropTime = 0.0f;
    bool isFirstAttack = false;
    int volleysStarted = 0;  // since the arrival
    int blocksMade = 0;      // pool size
    // Given to each block it drops: the landing and the warning.
    engine::AudioSource* dropSfx = nullptr;
    engine::AudioSource* dropIndicateSfx = nullptr;

    void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                      const glm::vec3& direction, float speed, bool isSummonFx) override;
    void AddHp(float value, bool isFlicking, const glm::vec3& attackDir) override;
    void OnCollisionToTank(const glm::vec3& dir) override;
    void ReturnEnemy() override;
    void Update() override;
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;

    void FirstAttack();
    // One more block from the template into the reserve.
    void MakeMeteoChild();
    // Calls down the next block at a random spot and returns it (null without a template).
    DroppedCubeBossController* GetMeteoChild();

private:
    engine::Routine DropRoutine();
    void StartDrop();
    void MakePool();
};

}  // namespace qs
