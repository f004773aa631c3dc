#pragma once

#include "battle/EnemyController.h"

namespace qs {

class AbsorbBossController;

// One of the Absorb boss's children: summoned on a fixed point, it waits 3.5 s (in the enemy
// list, so the wave cannot end, but neither moving nor hittable), then crawls straight at its
// boss. Reaching it (within 1 unit) heals the boss by the child's remaining hit points and
// ends the child. Destroyed on the way it heals nothing, never splits and pays nothing. Once
// fully summoned, touching the tank stuns it for 1 s and the tank takes the boss's contact damage.
class AbsorbChildBossController : public EnemyController {
public:
    static constexpr float kWakeTime = 3.5f;       // s after the summon
    static constexpr float kReachDistance = 1.0f;  // units from the boss's centre
    static constexpr float kGrowDelay = 1.0f;      // s
    static constexpr float kGrowDuration = 0.5f;   // s

    AbsorbBossController* parentAbsorb = nullptr;
    bool isCompletely = false;  // has become a full enemy
    int heals = 0;              // times it reached its boss (tests, presentation)

    float CurrentHp() const { return hp; }
    void IsCompletelyEnemy() { isCompletely = true; }

    void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                      const glm::vec3& direction, float speed, bool isSummonFx) override;
    void AddHp(float value, bool isFlicking, const glm::vec3& attackDir) override;
    void OnCollisionToTank(const glm::vec3& dir) override;
    void ReturnEnemy() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void ShowHpWhole();
    float wakeIn = -1.0f;     // s until it wakes; < 0 when awake or idle
    float wakeSpeed = 0.0f;
    float growElapsed = -1.0f;  // s since the summon while the model grows; < 0 when done
};

}  // namespace qs
