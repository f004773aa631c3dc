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

// One homing laser shell of the BattleShip's bombardment: flies from a laser barrel onto its
// target's head over a set flight time, following it as it moves, and explodes there. A cube it
// touches on the way takes the hit instead.
class BattleShipLaserBulletController : public engine::Behaviour {
public:
    static constexpr float kHalfSize = 0.2f;
    static constexpr float kLaunchDelay = 0.01f;

    engine::GameObject* laserFx = nullptr;
    engine::TrailRenderer* trail = nullptr;
    engine::TrailRenderer* trail2 = nullptr;
    engine::GameObject* explosionFx = nullptr;
    engine::AudioSource* explosionSfx = nullptr;
    float damage = 0.0f;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    bool isSfxPlay = false;
    bool colliderOn = false;
    DamageSource damageSource = DamageSource::Ability(UserConfig::AbilityType::Bombard);

    void Fire(float damage, const glm::vec3& start, EnemyController* target, float duration);
    void SetDisabled();

    void Awake() override;
    void FixedUpdate() override;

private:
    void Hit(EnemyController* enemy, bool allowCritical);
    glm::vec3 TargetPoint() const;
    EnemyController* target = nullptr;
    std::uint32_t targetSerial = 0;
    glm::vec3 start{0.0f};
    float duration = 0.0f;
    float elapsed = 0.0f;
};

}  // namespace qs
