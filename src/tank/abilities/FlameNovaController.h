#pragma once

#include <array>

#include "engine/scene/Behaviour.h"
#include "tank/abilities/AbilityCommon.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace qs {

// The flame nova (ability FlameNova, and the BlazeTank's burst): ten flames rush out from a point
// to 7.5 units in half a second while a growing ring hits and sets burning every cube it reaches.
// Scene objects of the armory (one for the tank, one for a sub tank).
class FlameNovaController : public engine::Behaviour {
public:
    static constexpr int kFlameCount = 10;
    static constexpr float kBurstDuration = 0.5f;
    static constexpr float kReach = 7.5f;
    static constexpr float kTurnDegrees = 120.0f;

    engine::ParticleSystem* flameNovaFx = nullptr;  // the template flame (first of flameList)
    engine::GameObject* colliderNode = nullptr;     // the growing contact ring (its visual)
    std::array<engine::GameObject*, kFlameCount> flameList{};
    float damage = 0.0f;
    engine::AudioSource* fireStormSfx = nullptr;
    // The ability damage is counted under (FlameNova; a sub tank's may say otherwise).
    UserConfig::AbilityType source = UserConfig::AbilityType::FlameNova;

    float burstElapsed = -1.0f;  // s since the burst began; < 0 when idle
    float ringRadius = 0.0f;     // current radius of the contact ring

    void FireFlameNova(const glm::vec3& position);
    // Ends a running burst at once (battle end).
    void StopNova();
    bool IsBursting() const { return burstElapsed >= 0.0f; }

    void OnCloned(const engine::CloneMap& map) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void PlaceFlames(float t);
    ability::EnemyContacts contacts;
};

}  // namespace qs
