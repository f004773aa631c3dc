#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace qs {

// The shield (ability Shield, and the Sonic tank's): a barrier around the tank that takes one
// contact in its place — every cube touching it in that physics step is pushed back (destroyed or
// split as by the tank) and the tank takes no damage — then regrows after shieldCoolTime seconds
// of wave time. A boss attack that meets the intact barrier breaks it instead of hurting the tank.
// Held by TankBuffController.
class ShieldController : public engine::Behaviour {
public:
    engine::GameObject* shieldObj = nullptr;  // the visible barrier
    engine::ParticleSystem* breakFx = nullptr;  // shards when it breaks
    engine::AudioSource* breakSfx = nullptr;
    engine::AudioSource* regenSfx = nullptr;
    float shieldCoolTime = 0.0f;         // s, the regrowth time
    float currentShieldCoolTime = 0.0f;  // s left of the regrowth
    bool IsEnabled = false;              // the ability is on
    bool IsBroken = true;

    // On: intact at once, regrowth time = shieldRegenTime − the ReinforceShield talent's bonus.
    // Off: gone (and not intact, so nothing is absorbed by a shield that is not there).
    void SetOnOffShield(bool isOn);
    void ShieldBreak();
    bool IsIntact() const { return IsEnabled && !IsBroken; }

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
};

}  // namespace qs
