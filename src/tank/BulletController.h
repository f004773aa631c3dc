#pragma once

#include <array>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "battle/DamageLedger.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace qs {

class EnemyController;
class TankWeaponController;

// One bullet of the main gun: straight flight, removal at the walls, its own hit test against the
// enemy list (axis-aligned squares, at most one hit per physics step), critical hits, piercing and
// the split shot. Pooled by ArmoryController; never destroyed during a battle.
class BulletController : public engine::Behaviour {
public:
    TankWeaponController* weapon = nullptr;  // the weapon that fired it
    bool isEnabled = false;                  // in flight
    glm::vec3 direction{0.0f, 0.0f, 1.0f};   // forward at launch
    float moveSpeed = 30.0f;                 // units/s (template value; a launch restores it)
    float launchSpeed = 30.0f;               // the template's speed, recorded at creation
    float damage = 0.0f;                     // damage of the next hit
    // Whom its hits count for; SetBullet makes it MainGun, a sub tank or an ability firing
    // bullets sets its own after launching, and split shots inherit it.
    DamageSource damageSource = DamageSource::MainGun();
    int furryCount = 0;                      // split shots left
    int piercingCount = 0;                   // extra enemies it may pass through
    bool isBigSizeBullet = false;
    EnemyController* ignoreEnemy = nullptr;  // last enemy hit, skipped by the hit test
    glm::vec3 currentPosition{0.0f};
    float bulletPhysicSize = 0.075f;  // half size of the hit square

    engine::GameObject* bulletObj = nullptr;   // visible body
    engine::MeshRenderer* bulletRenderer = nullptr;
    engine::GameObject* powerUpObj = nullptr;  // overlay shown for attack-up bullets
    // 0 normal, 1 attack-up, 2 radiation-drone bullets.
    std::array<glm::vec4, 3> normalBulletColor{glm::vec4(1.0f, 0.85f, 0.3f, 1.0f),
                                               glm::vec4(1.0f, 0.35f, 0.2f, 1.0f),
                                               glm::vec4(0.4f, 1.0f, 0.4f, 1.0f)};
    int bulletColorIndex = 0;

    // Launch from the bullet's current position and rotation.
    void SetBullet(TankWeaponController* owner, float bulletDamage, int colorIndex);
    void SetBigSizeBullet();
    // Gives the renderer its own material now, so the first shot of a pooled bullet allocates nothing.
    void PrepareMaterial();
    // Stop flying and go back to the armory's reserve.
    void DisableBullet();

    void OnCloned(const engine::CloneMap& map) override;
    void FixedUpdate() override;

private:
    void HitEnemy(EnemyController* enemy);
    glm::vec3 FlightPosition() const;
};

}  // namespace qs
