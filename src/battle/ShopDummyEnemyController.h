#pragma once

#include "battle/EnemyController.h"

namespace qs {

// A target for the tank shop's preview: grey, still, takes no damage and only flashes when hit.
// The shop configures it, adds it to the enemy list so the previewed tank fires at it, and
// removes it when it closes.
class ShopDummyEnemyController : public EnemyController {
public:
    static constexpr glm::vec4 kDummyColor{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr glm::vec4 kDummyEmission{0.1f, 0.1f, 0.1f, 0.2f};

    // Split chance, reference hit points and tier are not used.
    void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                      const glm::vec3& direction, float speed, bool isSummonFx) override;
    void AddHp(float value, bool isFlicking, const glm::vec3& attackDir) override;
};

}  // namespace qs
