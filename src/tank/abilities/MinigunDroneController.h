#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace qs {

class EnemyController;
class TankWeaponController;

// The minigun drone (ability MinigunDrone): flies to a cube and sprays it at close range (within
// the cube's size + 3), with no projectile; idle it circles the tank. A single scene object of
// the armory.
class MinigunDroneController : public engine::Behaviour {
public:
    static constexpr float kOrbitRadius = 2.5f;
    static constexpr float kOrbitDegreesPerSecond = 180.0f;
    static constexpr float kFireReach = 3.0f;
    static constexpr float kHoverHeight = 1.6f;

    TankWeaponController* weapon = nullptr;
    glm::vec3 targetPos{0.0f};
    float targetPosAngle = 0.0f;
    EnemyController* target = nullptr;
    std::uint32_t targetSerial = 0;
    float damage = 0.0f;
    float attackCoolTime = 0.1f;
    float currentAttackCoolTime = 0.0f;
    bool isEnabled = false;
    engine::ParticleSystem* fireFx = nullptr;
    bool fireFxPlaying = false;
    engine::AudioSource* fireSfx = nullptr;
    engine::GameObject* rotor = nullptr;  // spins while it flies

    void SetDrone(TankWeaponController* owner);
    void SetDisableDrone();

    void OnCloned(const engine::CloneMap& map) override;
    void Update() override;

private:
    bool TargetUsable() const;
    void StopFireFx();
    void FireAt(const glm::vec3& dir);
};

}  // namespace qs
