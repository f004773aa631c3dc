#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "battle/DamageLedger.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class TrailRenderer;
}  // namespace engine

namespace qs {

class EnemyController;

// One homing missile of a pod's salvo: climbs straight up for 0.2 s, then bends toward a random
// cube ever more sharply while speeding up from 5 to 20 units per second. Whatever it touches,
// its own target takes the damage; a target that is gone makes it explode harmlessly.
class SwarmMissileController : public engine::Behaviour {
public:
    static constexpr float kMaxFlightTime = 6.0f;  // s; a missile still flying then explodes
    static constexpr float kHalfSize = 0.15f;

    float speed = 5.0f;
    float turn = 0.0f;
    float turnElapsedTime = -0.2f;
    EnemyController* target = nullptr;
    std::uint32_t targetSerial = 0;
    bool isEnabled = false;
    engine::GameObject* modelObj = nullptr;
    engine::GameObject* explosionFx = nullptr;
    engine::TrailRenderer* smoke = nullptr;
    engine::AudioSource* explosionSfx = nullptr;
    float damage = 0.0f;
    DamageSource damageSource = DamageSource::Ability(UserConfig::AbilityType::SwarmMissile);

    // Launches from start at a random cube; nothing when there is none.
    void SetTarget(const glm::vec3& start, float damage);
    void SetDisabled();

    void Awake() override;
    void Update() override;

private:
    void Explode(bool withDamage);
    bool TargetAlive() const;
    float flightTime = 0.0f;
};

}  // namespace qs
