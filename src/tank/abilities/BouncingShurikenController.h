#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "tank/abilities/AbilityCommon.h"

namespace engine {
class AudioSource;
class GameObject;
class TrailRenderer;
}  // namespace engine

namespace qs {

class EnemyController;
class TankWeaponController;

// The homing blade (ability BouncingShuriken), from the armory's pool of 10: it flies at a random
// cube, and each cube it touches is hit and sends it on to another random cube, until it has hit
// bouncingShurikenBouncingCount times or finds no cube left.
class BouncingShurikenController : public engine::Behaviour {
public:
    static constexpr float kContactRadius = 0.45f;

    TankWeaponController* weapon = nullptr;
    bool isEnabled = false;
    float moveSpeed = 25.0f;
    float damage = 0.0f;
    EnemyController* target = nullptr;
    std::uint32_t targetSerial = 0;  // the target's list serial when chosen (a pooled cube is reused)
    engine::GameObject* shurikenObj = nullptr;
    engine::TrailRenderer* trailFx = nullptr;
    int currentBouncingCount = 0;
    engine::AudioSource* hitSfx = nullptr;
    float spinAngle = 0.0f;

    void SetShuriken(TankWeaponController* owner);
    // Hidden, disabled, returned to the pool (only when enabled).
    void SetDisableBullet();

    void OnCloned(const engine::CloneMap& map) override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool TargetLive() const;
    void PickTarget(const EnemyController* except);
    void OnContact(EnemyController& enemy);
    ability::EnemyContacts contacts;
};

}  // namespace qs
