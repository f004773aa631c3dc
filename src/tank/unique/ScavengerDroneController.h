#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "battle/DamageLedger.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace qs {

class EnemyController;

// What a scavenger drone docks at: the weapon that carries it, which also plays the swarm's
// shared shot sound.
class ScavengerDock {
public:
    virtual ~ScavengerDock() = default;
    virtual engine::Transform& DockTransform() = 0;
    virtual void PlayScavengerDroneSfx() = 0;
};

// One drone of the PhotonCruiser's swarm: picks a random cube, circles it while emptying its
// magazine, then flies back under its carrier (ever faster) and reloads. Lives at the top of
// the scene so it flies free of the tank.
class ScavengerDroneController : public engine::Behaviour {
public:
    ScavengerDock* laserWeapon = nullptr;
    glm::vec3 targetPos{0.0f};
    float angle = 0.0f;  // degrees
    EnemyController* target = nullptr;
    std::uint32_t targetSerial = 0;
    float damage = 0.0f;
    float attackCoolTime = 0.5f;
    float currentAttackCoolTime = 0.0f;
    bool isEnabled = false;
    float returnFactor = 0.0f;
    int bulletCount = 30;
    float currentBulletCount = 0.0f;
    engine::GameObject* fireFx = nullptr;
    engine::Transform* commandShipTransform = nullptr;
    bool applyAttackUp = true;  // the main tank's drones add its attack-up factor; a sub tank's do not
    DamageSource damageSource = DamageSource::Ability(UserConfig::AbilityType::ScavengerDrone);
    int shotCount = 0;  // shots so far, for tests

    // Starts at the dock with a full magazine; damage = drone factor × baseDamage × multiplier.
    void SetDrone(ScavengerDock* dock, float baseDamage);
    void SetDisableDrone();

    void Awake() override;
    void Update() override;

private:
    void FireWeapon(const glm::vec3& direction);
    void FireEnd();
    bool TargetUsable() const;
};

}  // namespace qs
