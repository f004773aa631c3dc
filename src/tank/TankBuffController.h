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
    ShieldController* shield = nullptr;
    LightningShieldController* lightningShield = nullptr;
    engine::GameObject* FrenzyFx = nullptr;
    engine::GameObject* RampageFx = nullptr;
    engine::GameObject* EscapeSystemFx = nullptr;

    // True while the shield is switched on and intact.
    bool IsShieldIntact() const;
    // A boss attack reached the tank: an intact shield breaks in its place (true: absorbed).
    bool AbsorbBossAttack();
    void SetOnOffShield(bool isOn);
    void SetOnOffLightningShield(bool isOn);

    void PlayFrenzyFx(bool isOn);
    void PlayRampageFx(bool isOn);
    void PlayEscapeSystemFx(bool isOn);
    void StopAllFx();

    void OnCloned(const engine::CloneMap& map) override;
    void Start() override;
};

}  // namespace qs
