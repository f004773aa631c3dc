#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "core/UserConfig.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
}  // namespace engine

namespace qs {

class EnemyController;
class SubTankController;
class TankBuffController;
class TankModelController;
class TankMotor;
class TankWeaponController;

// The player's tank: hit points, damage intake, death, invincibility after a hit, the escape-system
// boost, self repair, the sub-tank slots and the chosen-ability flags. Lives on the root of a tank
// object whose child "TankModel" carries the weapon and model controllers. One tank is active at a
// time and published as Instance by SetMyTank (and at creation, so a lone tank works in tests).
class TankController : public engine::Behaviour {
public:
    // Common abilities are 0 … 26; AbilityType::Count is 27.
    static constexpr int kCommonAbilityCount = 27;

    static TankController* Instance;

    float MaxHp = 0.0f;
    float CurrentHp = 0.0f;
    TankMotor* motor = nullptr;             // on the same object
    TankWeaponController* weapon = nullptr;  // on "TankModel"
    TankModelController* model = nullptr;    // on "TankModel"
    TankBuffController* tankBuff = nullptr;  // re-parented to the active tank by SetMyTank

    float speedUpPer = 0.0f;              // SpeedUp ability bonus, a fraction
    float escapeSystemSpeedUpPer = 0.0f;  // EscapeSystem bonus, a fraction (0 until chosen)
    float CurrentEscapeSystemDuration = 0.0f;
    // The gun's shot and the tank's hit sounds (set by the scene; may be absent). The shot
    // sound plays at most once per kFireSfxInterval, so a fast gun is not a buzz.
    static constexpr float kFireSfxInterval = 0.08f;
    engine::AudioSource* fireSfx = nullptr;
    engine::AudioSource* tankHitSfx = nullptr;
    float fireSfxCoolTime = -1.0f;
    int fireSfxPlays = 0;
    void PlayFireSfx();  // s; counts below 0 and then rests
    float invincibilityTime = 0.0f;            // s; counts below 0 and then rests
    glm::vec3 CurrentPosition{0.0f};           // refreshed every physics step while alive
    bool IsDie = false;
    bool IsInGameGiftGet = false;  // a gift box was picked up during this wave
    float selfRepairDamage = 0.0f;    // hit points the running self repair returns in all
    float selfRepairDuration = 0.0f;  // s left of the self repair

    engine::Collider* localCollider = nullptr;  // the tank's trigger collider (may be absent in tests)
    engine::GameObject* speedUpTrail = nullptr;  // shown while SpeedUp is chosen
    engine::GameObject* healFx = nullptr;
    engine::GameObject* explosionFx = nullptr;

    SubTankController* firstSubTank = nullptr;
    SubTankController* secondSubTank = nullptr;

    std::array<bool, kCommonAbilityCount> isAbilitySelect{};

    // Accessors under the names the other modules use.
    TankMotor* Motor() const { return motor; }
    TankWeaponController* TankWeapon() const { return weapon; }
    TankModelController* TankModel() const { return model; }
    TankBuffController* TankBuff() const { return tankBuff; }

    // Battle start: alive, full hit points, motor speed, weapon damage (positive hp expected).
    void SetTankStat(float hp, float damage, float moveSpeed);
    // The only way hit points change: negative is damage (ignored while invincible or destroyed),
    // positive a heal, capped at MaxHp. Reaching 0 destroys the tank; game over follows 1 s later.
    void AddHp(float amount);
    // A cube or boss body touched the tank (isShield false) or its shield (isShield true).
    void OnCollision(EnemyController* enemy, bool isShield);
    // Revive at half hit points with 3 s of invincibility.
    void ProcessEmergencyRepair();
    // Start or restart the escape-system boost (only once the ability is chosen).
    void SetOnEscapeSystem();
    // 1 + speedUpPer + (escapeSystemSpeedUpPer while the boost runs).
    float GetMoveSpeedUpPer() const;
    // Recomputes the motor's speed by the move-speed rule.
    void ApplyMoveSpeed();

    // Ability flags. AddAbility also applies the ability's immediate effect (a unique ability
    // above Count sets no flag).
    void AddAbility(UserConfig::AbilityType type);
    bool IsAbilitySelected(UserConfig::AbilityType type) const;  // false for anything but 0 … 26
    void AbilityReset();

    void SetMyTank();
    void SetSubTank(SubTankController* first, SubTankController* second);
    void SetReadySubTank();
    void SetOnOffSubTank(bool isOn);
    // angleState: InGameCameraController::AngleState value (Lobby 0, InGame 1, Shop 2, SubTankSelectUI 3).
    void ResetTankState(int angleState);

    // Called by the tank's trigger collider owner for the gift box and boss attacks.
    void OnTriggerEnter(engine::Collider& other) override;

    void OnCloned(const engine::CloneMap& map) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void StartInvincibility();
    void RefreshHpUi();
    void FaceTurretDiagonal();
    void CheckEnemyContacts();
    void FinishDeath();
};

}  // namespace qs
