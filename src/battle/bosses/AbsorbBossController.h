#pragma once

#include <vector>

#include "battle/bosses/BossEnemyController.h"

namespace engine {
class AudioSource;
}

namespace qs {

class AbsorbChildBossController;

// The Absorb boss: stands on its fixed point and never moves. Every 15 % of its hit points it
// throws off two cubes (tier 2 or 3, the wave's full reference hit points) to either side of
// the hit. Once none of its children is active for 8 s it summons the whole set on their start
// points; they crawl in, each set faster than the last (summonCount, kept across fights), and
// heal it by what they have left when they reach it. Its children leave with it.
class AbsorbBossController : public BossEnemyController {
public:
    std::vector<AbsorbChildBossController*> children;
    float currentChildSummonTime = 0.0f;
    int summonCount = 1;  // number of the next set, at most 10; not reset between fights
    int setsSummoned = 0;  // since the arrival
    engine::AudioSource* summonSfx = nullptr;  // a set of children is called
    engine::AudioSource* absorbSfx = nullptr;  // a child reaches it

    void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                      const glm::vec3& direction, float speed, bool isSummonFx) override;
    void AddHp(float value, bool isFlicking, const glm::vec3& attackDir) override;
    void OnCollisionToTank(const glm::vec3& dir) override;
    void ReturnEnemy() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // A child reached it with `amount` hit points left.
    void Absorb(float amount);
    // Summons every child on its start point.
    void SummonChildren();

private:
    void ReleaseCubes(const glm::vec3& attackDir);
};

}  // namespace qs
