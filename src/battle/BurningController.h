#pragma once

#include "engine/scene/Behaviour.h"

namespace qs {

class EnemyController;

// Damage over time of one enemy, on the enemy's object. For now a stand-in with the full
// interface: burning never starts, so it deals no damage and never tints the enemy.
class BurningController : public engine::Behaviour {
public:
    EnemyController* enemy = nullptr;  // on the same object, found at creation

    void SetBlaze() {}
    void SetFlameNovaBurning() {}
    void ResetBurning() {}
    bool GetIsBurning() const { return false; }

    void Awake() override;
};

}  // namespace qs
