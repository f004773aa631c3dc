#pragma once

#include <array>
#include <cstdint>

#include "battle/DamageLedger.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

namespace qs {

class EnemyController;
class TankWeaponController;

// The Tesla's coil: up to kArcCount arcs hold on to cubes within attackRange of the coil, and
// every attackCoolTime each held cube is briefly stunned and takes the bolt damage. Works only
// while the tank's gun may fire.
class LightningBoltController : public engine::Behaviour {
public:
    static constexpr int kArcCount = 3;

    std::array<engine::Transform*, kArcCount> lightningBoltEndPoint{};  // children of the coil tip
    std::array<engine::LineRenderer*, kArcCount> arcLine{};              // drawn from the tip to the end point
    std::array<engine::GameObject*, kArcCount> endPointFx{};
    std::array<EnemyController*, kArcCount> targets{};
    std::array<std::uint32_t, kArcCount> targetSerials{};
    engine::GameObject* barrelFx = nullptr;
    engine::AudioSource* lightningSfx = nullptr;  // a looping crackle
    float attackRange = 5.0f;
    float damage = 0.0f;
    float attackCoolTime = 0.15f;
    float currentAttackCoolTime = 0.0f;
    DamageSource damageSource = DamageSource::Ability(UserConfig::AbilityType::ElectrickShock);
    int strikeCount = 0;  // strikes so far, for tests

    // damage = weapon's Damage × teslaDamageMultiply.
    void SetLightningBolts(const TankWeaponController& weapon);
    void SetLightningBolts(float baseDamage);
    // Lets go of every cube (battle end).
    void ReleaseAll();
    int ActiveArcCount() const;

    void Update() override;

private:
    void Strike();
    void RefreshArcs();
    bool Held(const EnemyController* enemy, int exceptArc) const;
    bool effectsOn = false;
};

}  // namespace qs
