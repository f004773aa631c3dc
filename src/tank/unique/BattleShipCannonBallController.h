#pragma once

#include <glm/vec3.hpp>

#include "battle/DamageLedger.h"
#include "engine/scene/Behaviour.h"
#include "tank/unique/EnemyContacts.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace qs {

// One energy-cannon ball of the BattleShip's salvo: flies straight at 25 units per second for
// up to 3 s, through every cube it meets (each takes the damage once), and stops at the
// battlefield's edge.
class BattleShipCannonBallController : public engine::Behaviour {
public:
    static constexpr float kSpeed = 25.0f;
    static constexpr float kLifeTime = 3.0f;
    static constexpr float kHalfSize = 0.45f;

    engine::GameObject* cannonFx = nullptr;
    engine::AudioSource* hitSfx = nullptr;
    float damage = 0.0f;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    bool colliderOn = false;
    DamageSource damageSource = DamageSource::Ability(UserConfig::AbilityType::EnergyCannon);
    int hitCount = 0;

    void Fire(float damage, const glm::vec3& start, const glm::vec3& direction);
    void SetDisabled();

    void Awake() override;
    void FixedUpdate() override;

private:
    EnemyContacts contacts;
    float lifeLeft = -1.0f;
};

}  // namespace qs
