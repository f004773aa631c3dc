#pragma once

#include "engine/scene/Behaviour.h"
#include "tank/abilities/AbilityCommon.h"

namespace engine {
class AudioSource;
class GameObject;
class TrailRenderer;
}  // namespace engine

namespace qs {

class TankWeaponController;

// A circling blade (ability RevolveShuriken): turns around the tank once a second at radius 3
// while a wave is fought, parked under the ground otherwise, and cuts every cube it touches.
// Two of them are single scene objects of the armory (the second with the MultiShuriken talent).
class RevolveShurikenController : public engine::Behaviour {
public:
    static constexpr float kRadius = 3.0f;
    static constexpr float kDegreesPerSecond = 360.0f;
    static constexpr float kContactRadius = 0.5f;
    static constexpr float kCriticalFactor = 2.0f;

    TankWeaponController* weapon = nullptr;
    float damage = 0.0f;
    float angle = 0.0f;  // degrees around the tank
    bool isEnabled = false;
    engine::GameObject* shurikenObj = nullptr;
    engine::TrailRenderer* trailFx = nullptr;
    engine::AudioSource* hitSfx = nullptr;
    float spinAngle = 0.0f;

    void SetShuriken(TankWeaponController* owner, float startAngle);
    void SetDisableBullet();

    void OnCloned(const engine::CloneMap& map) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool Circling() const;
    ability::EnemyContacts contacts;
};

}  // namespace qs
