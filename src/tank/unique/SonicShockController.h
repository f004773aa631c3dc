#pragma once

#include "battle/DamageLedger.h"
#include "engine/scene/Behaviour.h"
#include "tank/unique/EnemyContacts.h"

namespace engine {
class GameObject;
}

namespace qs {

// The Sonic's shock wave: a short pulse around its object that pushes every cube it reaches
// away from the centre, slows it and takes a token 0.1 hit points. Its contact volume (a circle)
// is on for 0.1 s per play.
class SonicShockController : public engine::Behaviour {
public:
    static constexpr float kRadius = 3.0f;
    static constexpr float kContactTime = 0.1f;
    static constexpr float kDamage = 0.1f;

    engine::GameObject* sonickFx = nullptr;  // the expanding ring
    DamageSource damageSource = DamageSource::Ability(UserConfig::AbilityType::ShockWave);
    int playCount = 0;  // waves so far, for tests
    int hitCount = 0;

    void PlayShockWave();
    void SetOff();
    bool IsContactOn() const { return contactTime >= 0.0f; }

    void FixedUpdate() override;

private:
    EnemyContacts contacts;
    float contactTime = -1.0f;  // s the volume stays on; < 0 when off
};

}  // namespace qs
