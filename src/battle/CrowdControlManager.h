#pragma once

#include "engine/scene/Behaviour.h"

namespace qs {

class EnemyController;

// Slows and stuns of one enemy, on the enemy's object. For now a stand-in with the full
// interface: applying a status does nothing, every speed factor is 1 and nothing is frozen or
// electrified, so enemies move at their own speed until the elemental abilities arrive.
class CrowdControlManager : public engine::Behaviour {
public:
    EnemyController* enemy = nullptr;  // on the same object, found at creation

    void SetSonicWaveSlow() {}
    void SetPathOfFrostSlow() {}
    void SetIcicleSlow() {}
    void SetThunderStormCC() {}
    void SetLightningShieldCC() {}
    void SetLightningBoltCC() {}
    void ResetCrowdControl() {}

    // Product of the four slow and stun factors (1 = full speed).
    float GetCrowdControlMoveSpeed() const { return 1.0f; }
    bool GetIsFrozen() const { return false; }
    bool GetIsLightning() const { return false; }

    void Awake() override;
};

}  // namespace qs
