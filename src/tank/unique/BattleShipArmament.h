#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace qs {

class BattleShipCannonBallController;
class BattleShipLaserBulletController;
class EnemyController;

// The BattleShip's weapons, shared by the tank and its sub tank: the bombardment (homing laser
// shells from the laser barrels in turn at cubes inside the bombard range, one per cool-down)
// and the energy-cannon salvo (three balls 0.3 s apart). The salvo's timing is kept here as
// timers, so it allocates nothing and ends with Reset.
class BattleShipArmament {
public:
    static constexpr int kLaserBulletCount = 30;
    static constexpr int kCannonBallCount = 3;
    static constexpr float kSalvoInterval = 0.3f;
    static constexpr float kBombardRange = 7.0f;  // radius of the bombard volume around the weapon
    static constexpr float kShellSpeed = 20.0f;   // flight time = distance / 20

    std::vector<engine::Transform*> laserBarrel;
    std::array<BattleShipLaserBulletController*, kLaserBulletCount> laserBullet{};
    std::array<BattleShipCannonBallController*, kCannonBallCount> cannonBall{};
    std::vector<engine::GameObject*> fireFx;  // one muzzle flash per laser barrel
    int currentBarrelIndex = 0;
    int currentBulletIndex = 0;
    float coolTime = 0.0f;
    int bombardCount = 0;  // shells fired, for tests
    int salvoCount = 0;    // salvos started, for tests

    // Every other shell makes an explosion sound.
    void MarkShellSounds();
    // A cube inside the bombard volume: the next shell leaves at it when the cool-down allows.
    // Returns whether a shell left.
    bool Attack(EnemyController& enemy, const glm::vec3& tankPosition, float damage, float coolDown);
    // Calls attack(enemy) for each enabled enemy inside the volume centred at `centre`.
    template <class F>
    void ForEnemiesInRange(const glm::vec3& centre, F&& attack);
    void StartSalvo();
    // Advances the salvo; fire(k) runs for each ball that is due.
    template <class F>
    void UpdateSalvo(float dt, F&& fire);
    // Battle end: no salvo pending, every shell and ball gone.
    void Reset();

    std::array<float, kCannonBallCount> salvoDelay{-1.0f, -1.0f, -1.0f};  // s until ball k; < 0 none
};

}  // namespace qs

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"

namespace qs {

template <class F>
void BattleShipArmament::ForEnemiesInRange(const glm::vec3& centre, F&& attack) {
    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return;
    // A shell leaving changes no list, so the list itself is walked; once the cool-down is
    // running again no other enemy can be attacked this step.
    for (EnemyController* enemy : enemies->EnemyList()) {
        if (coolTime > 0.0f) return;
        if (!enemy->IsEnabled) continue;
        const glm::vec3 d = enemy->CurrentPosition() - centre;
        const float reach = kBombardRange + enemy->EnemySize();
        if (d.x * d.x + d.z * d.z < reach * reach) attack(*enemy);
    }
}

template <class F>
void BattleShipArmament::UpdateSalvo(float dt, F&& fire) {
    for (int k = 0; k < kCannonBallCount; ++k) {
        float& delay = salvoDelay[static_cast<std::size_t>(k)];
        if (delay < 0.0f) continue;
        delay -= dt;
        if (delay < 0.0f) fire(k);
    }
}

}  // namespace qs
