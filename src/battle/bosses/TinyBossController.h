#pragma once

#include "battle/bosses/BossEnemyController.h"

namespace qs {

// The Tiny boss: bounces off the walls like a cube and grows as it loses hit points (side 3.5 at
// full, 12 at none) while it slows down (from its start speed to 5); every 18 % of its hit
// points it releases two cubes of tier 3 or 4. Touching the tank stops it for 1 s, and hits
// during that second do not give it its speed back.
class TinyBossController : public BossEnemyController {
public:
    static constexpr int kDefeatAchievement = 8;

    float originSpeed = 0.0f;   // the speed it was configured with
    bool isSpeedDelay = false;  // speed updates paused after touching the tank

    void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                      const glm::vec3& direction, float speed, bool isSummonFx) override;
    void AddHp(float value, bool isFlicking, const glm::vec3& attackDir) override;
    void OnCollisionToTank(const glm::vec3& dir) override;
    void SetSpeedDelay() { isSpeedDelay = false; }

    // Damage in whole percent of maxHp, truncated.
    static int DamagePercent(float hp, float maxHp);
    static float SideFor(int damagePercent);
    static float SpeedFor(float originSpeed, int damagePercent);
};

}  // namespace qs
