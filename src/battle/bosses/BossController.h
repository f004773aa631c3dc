#pragma once

#include "battle/bosses/BossEnemyController.h"

namespace qs {

// The Chaser: turns towards the tank every physics step and runs it down, a little slower on
// the early stages; every 18 % of its hit points it releases two cubes of tier 3 or 4. Touching
// the tank stops it for 1 s.
class BossController : public BossEnemyController {
public:
    void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                      const glm::vec3& direction, float speed, bool isSummonFx) override;
    void AddHp(float value, bool isFlicking, const glm::vec3& attackDir) override;
    void OnCollisionToTank(const glm::vec3& dir) override;

    // The configured speed s on stage `stage`: 0.1 slower per stage below 9, never faster than s.
    static float ChaseSpeed(float s, int stage);
};

}  // namespace qs
