#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/UserConfig.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace qs {

class BulletController;
class TankController;
class TankModelController;

// The tank's main gun, on the tank's "TankModel" child; the base of every tank type's weapon.
// Fires bullets at the cadence of UserConfig::attackSpeed, computes each shot's damage from Damage
// and the active modifiers, fires the extra barrels of the shot abilities and counts shots for the
// abilities that trigger every N shots. Tank types add their own shot through OnFire.
class TankWeaponController : public engine::Behaviour {
public:
    TankController* tankController = nullptr;  // found in the parents at creation
    TankModelController* tankModel = nullptr;  // on the same object
    engine::GameObject* attackDirImage = nullptr;  // aim indicator; shown by Fire, hidden by FireEnd

    float Damage = 0.0f;                 // base damage of one shot
    float currentAttackCoolTime = 0.0f;  // s until the next shot; counts down while >= 0
    float attackUpPer = 0.0f;
    float rampageAttackUpPer = 0.0f;
    float CurrRampageDuration = 0.0f;
    float attackSpeedUpPer = 0.0f;
    float frenzyAttackSpeedUpPer = 0.0f;
    float CurrFrenzyDuration = 0.0f;
    int currentMineFireCount = 0;
    int currentShurikenFireCount = 0;
    int currentGuardianTurretFireCount = 0;
    int currentBouncingShurikenFireCount = 0;
    int currentFlameNovaFireCount = 0;
    int currentIcicleCount = 0;
    int currentThunderStormCount = 0;
    bool IsFireEnabled = false;

    // Shots fired since the battle started (main barrel triggers), for tests and the HUD.
    int shotCount = 0;
    // s until the MultiShuriken talent's second straight blade leaves; < 0 when none is due.
    float secondShurikenDelay = -1.0f;
    static constexpr float kSecondShurikenDelay = 0.2f;

    // One attempt to shoot: called every physics step while the aim is held.
    void Fire();
    // Hides the aim indicator.
    void FireEnd();
    void SetIsFireEnable(bool isOn) { IsFireEnabled = isOn; }

    void SetAttackUp(bool isOn);
    void SetAttackSpeedUp(bool isOn);
    void SetFrenzy(bool isOn);
    void SetRampage(bool isOn);
    void SetOnRampage();
    void SetOnFrenzy();
    // Start the armory's scene-held abilities (called by AddAbility).
    virtual void SetMinigunDrone();
    virtual void SetRadiationDrone();
    virtual void SetRevolveShuriken();

    // 1 + attackUpPer: the factor ability damage uses.
    float GetAttackUpPercent() const { return 1.0f + attackUpPer; }
    // The factor of main-gun shots: rampage × attack up × the ReinforceBullet talent.
    float GetTotalAttackUpPer() const;

    // Rent, place and launch one bullet (also used by split shots).
    BulletController* CreateBullet(const glm::vec3& position, const glm::quat& rotation, float damage,
                                   int colorIndex);

    // Virtual operations, in the order tank types override them.
    virtual void CollisionToEnemy();
    virtual void SetWeaponInfo(float damage);
    virtual void SetShopWeaponCoolTime() {}
    virtual void OnFire() {}
    virtual void ResetWeapon();

    void OnCloned(const engine::CloneMap& map) override;
    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    // Battle start: a common ability the tank type brings, added as if the player had picked it.
    void AddStartAbility(UserConfig::AbilityType type);
    // Battle start: the tank type's unique ability, listed in the pause menu (never offered).
    static void ListUniqueAbility(UserConfig::AbilityType type);
    // Counted unique shots: the counter falls by one per shot; true (and the counter back at
    // `required`) when the shot is due, so the first comes after the full count.
    static bool CountShot(int& counter, int required);

    // Fires from barrel `barrelIndex` of the model (0 main, 1/2 multi, 3 back, 4 left, 5 right).
    void FireBullet(float damage, int barrelIndex);
    void TriggerCountedAbilities();
    // A shot-counted ability is due (mine, shurikens, turret, flame nova, icicle, thunder storm):
    // launches it from the armory.
    virtual void OnCountedAbility(UserConfig::AbilityType type);
    // The straight blade `index` leaves from the gun along barrel 0.
    void LaunchShuriken(int index);
};

}  // namespace qs
