#pragma once

#include <array>

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace qs {

// The lightning shield (ability LightningShield): three charges circle the tank once every 2 s;
// each stuns the first cube it touches (no damage), is spent, and recharges after
// lightningShieldRegenTime − the ReinforceShield talent's bonus seconds of wave time. Held by
// TankBuffController.
class LightningShieldController : public engine::Behaviour {
public:
    static constexpr int kChargeCount = 3;
    static constexpr float kDegreesPerSecond = 180.0f;

    engine::GameObject* shieldObj = nullptr;  // turns with the charges
    std::array<engine::GameObject*, kChargeCount> lightningFx{};  // the charges
    std::array<bool, kChargeCount> isEnabled{};
    std::array<float, kChargeCount> currentRegenTime{};
    float size = 0.35f;  // half size of a charge's hit square
    float angle = 0.0f;
    std::array<engine::ParticleSystem*, kChargeCount> explosionFx{};
    engine::AudioSource* explosionSfx = nullptr;
    bool isOn = false;

    void SetOnOffLightningShield(bool on);

    void OnCloned(const engine::CloneMap& map) override;
    void Awake() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void ShowCharge(int i, bool on);
};

}  // namespace qs
