#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace qs {

class TankWeaponController;

// A guardian turret (ability GuardianTurret), from the armory's pool of 3: dropped at the tank
// every guardianTurretRequiredAttackCount shots, it shoots the nearest cube within 10 units every
// guardianTurretAttackSpeed seconds for guardianTurretLifeTime seconds of wave time.
class GuardianTurretController : public engine::Behaviour {
public:
    static constexpr float kAttackRange = 10.0f;

    engine::Transform* turret = nullptr;  // the turning part
    engine::ParticleSystem* fireFx = nullptr;
    bool fireFxPlaying = false;
    TankWeaponController* weapon = nullptr;
    float damage = 0.0f;  // fixed at placement
    float currentFireCoolTime = 0.0f;
    bool isEnabled = false;
    float currentLifeTime = 0.0f;
    engine::GameObject* tracer = nullptr;  // the shot's short glowing line, shown for a moment
    float tracerTime = -1.0f;

    void SetOnTurret(TankWeaponController* owner, const glm::vec3& position);
    // Hidden, effect stopped, returned to the pool.
    void SetDisableTurret();

    void OnCloned(const engine::CloneMap& map) override;
    void Update() override;

private:
    void StopFireFx();
};

}  // namespace qs
