#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "battle/DamageLedger.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace qs {

class EnemyController;

// A plasma shell: flies straight at 15 units per second until it meets a cube or the
// battlefield's edge, then bursts (explosion and sound; a cube takes the damage). The main
// ball's burst runs OnHit, which the Plasma weapon uses to fire the twelve separate balls.
class PlasmaBallController : public engine::Behaviour {
public:
    static constexpr float kSpeed = 15.0f;
    static constexpr float kMainHalfSize = 0.4f;      // hit square of the main ball
    static constexpr float kSeparateHalfSize = 0.2f;  // and of a separate ball

    engine::GameObject* plasmaFx = nullptr;     // the glowing ball
    engine::GameObject* explosionFx = nullptr;  // a particle burst, played where the ball bursts
    engine::AudioSource* explosionSfx = nullptr;
    DamageSource damageSource = DamageSource::Ability(UserConfig::AbilityType::PlasmaBomb);  // report name of the damage

    float damage = 0.0f;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    bool isMainBullet = false;
    bool isFlying = false;  // the collider is on
    std::function<void(PlasmaBallController&)> OnHit;

    void Fire(float damage, const glm::vec3& start, const glm::vec3& direction, bool isMainBullet,
              std::function<void(PlasmaBallController&)> onHit);
    // Parked and silent (battle end).
    void SetDisabled();
    glm::vec3 Position() const;

    void Awake() override;
    void FixedUpdate() override;

private:
    void Burst(EnemyController* enemy);
};

}  // namespace qs
