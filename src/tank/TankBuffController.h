#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace qs {

class ShieldController;
class LightningShieldController;

// Holder of the shield, the lightning shield and the looping buff effects of the active tank.
// SetMyTank re-parents it to the tank that becomes active.
class TankBuffController : public engine::Behaviour {
public:
    ShieldController* shield = nullptr;                    // joins with the shield abilities
    LightningShieldController* lightningShield = nullptr;  // joins with the shield abilities
    engine::GameObject* FrenzyFx = nullptr;
    engine::GameObject* RampageFx = nullptr;
    engine::GameObject* EscapeSystemFx = nullptr;

    // True while a shield is switched on and intact (always false until shields exist).
    bool IsShieldIntact() const;

    void PlayFrenzyFx(bool isOn);
    void PlayRampageFx(bool isOn);
    void PlayEscapeSystemFx(bool isOn);
    void StopAllFx();

    void OnCloned(const engine::CloneMap& map) override;
    void Start() override;
};

}  // namespace qs
