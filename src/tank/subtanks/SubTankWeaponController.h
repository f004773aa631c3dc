#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/DamageLedger.h"
#include "core/UserConfig.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace qs {

class EnemyController;

// A sub tank's gun (the Destroyer's, and the base of every type's): while the main tank's gun
// may fire it attacks at the main gun's base cadence the cube nearest to the main tank — turns
// its turret there over 0.2 s, then every barrel fires one ordinary bullet of the main gun's base
// damage (no attack-up factor, never splitting). Types grant abilities to the main tank at battle
// start and add their own shot through OnFire. Everything it deals counts as "SubTank".
class SubTankWeaponController : public engine::Behaviour {
public:
    static constexpr float kAimTime = 0.2f;

    engine::Transform* turret = nullptr;
    std::vector<engine::Transform*> barrel;
    float currentAttackCoolTime = 0.0f;
    bool isAttackSpeedUp = false;  // never set: the sub tank fires at the base cadence
    engine::Transform* bulletAnchor = nullptr;
    int attackCount = 0;  // attacks so far (a target was there), for tests
    int volleyCount = 0;  // volleys fired after the turret turned, for tests

    // Battle start (from the main tank's SetTankStat).
    virtual void PrepareToWeapon() {}
    // The type's own shot, at every attack.
    virtual void OnFire() {}
    // Battle end: also drops a volley still being aimed.
    virtual void ResetWeapon();

    // The enemy nearest to `point` (squared distance, strictly smaller wins), or null.
    static EnemyController* NearestEnemy(const glm::vec3& point);

    void Update() override;

protected:
    static DamageSource Source() { return DamageSource::SubTank(); }
    // The main tank's weapon's base damage (0 without a tank).
    static float MainDamage();
    // Adds an ability to the main tank, as if picked.
    static void GrantAbility(UserConfig::AbilityType type);
    static bool CountShot(int& counter, int required);

private:
    void Attack();
    void UpdateAim(float dt);
    void FireVolley();
    EnemyController* aimTarget = nullptr;
    std::uint32_t aimSerial = 0;
    glm::vec3 aimPoint{0.0f};
    glm::vec3 aimStart{0.0f, 0.0f, 1.0f};
    float aimProgress = -1.0f;  // 0 … 1 while turning; < 0 when idle
};

}  // namespace qs
