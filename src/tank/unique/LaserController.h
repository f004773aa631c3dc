#pragma once

#include "battle/DamageLedger.h"
#include "engine/scene/Behaviour.h"
#include "tank/unique/EnemyContacts.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace qs {

// The photolytic laser: a beam along its object's forward (it rides on the turret). Switched on
// for a duration; its contact volume stays on for the first laserAttackCoolTime seconds, then
// flickers every laserTick, and each time it comes back on every cube in the beam is hit again.
class LaserController : public engine::Behaviour {
public:
    static constexpr float kLength = 30.0f;     // reaches across the battlefield
    static constexpr float kHalfWidth = 0.35f;  // of the beam's contact volume
    static constexpr float kChargeTail = 0.3f;  // s the charging glow outlasts the beam

    float damage = 0.0f;
    float laserTick = 0.05f;
    float elapsedLaserTick = 0.0f;
    bool isEnabled = false;
    bool colliderOn = false;
    engine::GameObject* laserChagingFx = nullptr;
    engine::GameObject* laserBodyFx = nullptr;
    engine::AudioSource* laserSfx = nullptr;
    DamageSource damageSource = DamageSource::Ability(UserConfig::AbilityType::PhotolyticLaser);
    int hitCount = 0;  // cubes touched so far, for tests

    void SetOnLaser(float damage, float duration);
    // Off at once, charging glow included (battle end).
    void SetOff();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool Inside(const EnemyController& enemy) const;
    EnemyContacts contacts;
    float remaining = -1.0f;    // s of beam left; < 0 when off
    float chargeTail = -1.0f;   // s until the charging glow stops; < 0 when idle
};

}  // namespace qs
