#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace qs {

class EnemyController;
class TankWeaponController;

// The straight blade (ability Shuriken): thrown along the gun, it cuts through every cube on its
// way (one per physics step, never the same twice in a row), rebounds off two walls and vanishes
// at the third. Two of them are single scene objects of the armory.
class ShurikenController : public engine::Behaviour {
public:
    static constexpr float kSpinDegreesPerSecond = 2160.0f;
    static constexpr float kHitSfxInterval = 0.05f;

    TankWeaponController* weapon = nullptr;
    bool isEnabled = false;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    float moveSpeed = 16.0f;
    float damage = 0.0f;
    EnemyController* ignoreEnemy = nullptr;
    glm::vec3 currentPosition{0.0f};
    float shurikenSize = 1.0f;  // half size of its hit square
    engine::GameObject* shurikenObj = nullptr;  // the spinning visual
    engine::TrailRenderer* trailFx = nullptr;
    engine::AudioSource* hitSfx = nullptr;
    float hitSfxCoolTime = -1.0f;
    int bouncingCount = 0;  // wall contacts left
    float spinAngle = 0.0f;

    // Launch (or restart) from position along direction.
    void SetShuriken(TankWeaponController* owner, const glm::vec3& position, const glm::vec3& direction);
    void SetDisableBullet();

    void OnCloned(const engine::CloneMap& map) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void WallContact();
    void PlayHitSfx();
};

}  // namespace qs
