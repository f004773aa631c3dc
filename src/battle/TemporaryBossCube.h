#pragma once

#include "battle/EnemyController.h"

namespace qs {

class EnemyManager;

// TEMPORARY: a boss-sized cube that stands in for every boss kind until the bosses exist. It
// arrives like a boss (boss colour and size, hit at once, still for 2.5 s), bounces off the walls
// in a random direction, loses nothing by touching the tank (it is stunned for 1 s instead) and
// leaves without pooling. Remove this class, and its use in EnemyManager::CreateBoss, with the
// real boss kinds.
class TemporaryBossCube : public EnemyController {
public:
    // One object made from the manager's cube template, under the manager, inactive.
    static TemporaryBossCube* Create(EnemyManager& manager);

    void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                      const glm::vec3& direction, float speed, bool isSummonFx) override;
    void AddHp(float value, bool isFlicking, const glm::vec3& attackDir) override;
    void OnCollisionToTank(const glm::vec3& dir) override;
    void ReturnEnemy() override;
    void Update() override;

private:
    float arrivalElapsed = -1.0f;  // s since arrival while the model grows; < 0 when done
};

}  // namespace qs
