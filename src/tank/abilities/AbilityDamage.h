#pragma once

#include <glm/vec3.hpp>

#include "core/UserConfig.h"

namespace engine {
class World;
}

namespace qs {

class EnemyController;

// The common path of every ability hit: the critical roll (Critical chosen and a uniform draw
// below criticalPer) and the damage through the enemy's TakeDamage, counted in the battle's damage
// ledger under the ability that dealt it.
class AbilityDamage {
public:
    // True when the Critical ability is chosen by the active tank and the draw falls below
    // criticalPer. Draws only when Critical is chosen.
    static bool RollCritical(engine::World& world);
    // amount > 0 is the damage to deal.
    static void Deal(engine::World& world, EnemyController& enemy, float amount, bool isFlicking,
                      const glm::vec3& attackDir, UserConfig::AbilityType source);
    // Rolls the critical, multiplies by `criticalFactor` when it hits, deals. Returns whether the
    // hit was critical.
    static bool DealWithCritical(engine::World& world, EnemyController& enemy, float amount, bool isFlicking,
                                 const glm::vec3& attackDir, UserConfig::AbilityType source, float criticalFactor);
    static bool DealWithCritical(engine::World& world, EnemyController& enemy, float amount, bool isFlicking,
                                 const glm::vec3& attackDir, UserConfig::AbilityType source);

};

}  // namespace qs
