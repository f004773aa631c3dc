/*
 * Runs two extra weapons beside the normal gun through one shared armament. FixedUpdate offers the
 * enemies in range to Attack once the bombard cooldown has run out, while OnFire counts shots and
 * starts a salvo that Update then plays out ball by ball. Both paths work out their damage at the
 * moment of firing, so a changed attack-up factor counts from the next shell or ball.
 */
#include "tank/types/BattleShipWeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/TankController.h"
#include "tank/TankModelController.h"
#include "tank/unique/BattleShipCannonBallController.h"

namespace qs {

void BattleShipWeaponController::Start() {
    TankWeaponController::Start();
    requiredAttackCount = Balance().energyCannonRequiredAttackCount;
    armament.MarkShellSounds();
}

void BattleShipWeaponController::SetWeaponInfo(float damage) {
    TankWeaponController::SetWeaponInfo(damage);
    requiredAttackCount = currentAttackCount = Balance().energyCannonRequiredAttackCount;
    armament.coolTime = Balance().bombardAttackCoolTime;
    ListUniqueAbility(UserConfig::AbilityType::Bombard);
    ListUniqueAbility(UserConfig::AbilityType::EnergyCannon);
}

void BattleShipWeaponController::SetShopWeaponCoolTime() {
    currentAttackCount = 5;
    armament.coolTime = Balance().bombardAttackCoolTime;
}

void BattleShipWeaponController::OnFire() {
    if (CountShot(currentAttackCount, requiredAttackCount)) armament.StartSalvo();
}

void BattleShipWeaponController::FixedUpdate() {
    // Update lowers the cooldown only while it is at least 0, so it comes to rest just below zero
    // and stays ready until a shell is fired.
    if (!IsFireEnabled || armament.coolTime > 0.0f) return;
    armament.ForEnemiesInRange(transform().position(), [this](EnemyController& enemy) { Attack(enemy); });
}

void BattleShipWeaponController::Attack(EnemyController& enemy) {
    if (!IsFireEnabled) return;
    const UserConfig& cfg = Balance();
    const glm::vec3 tankPos = tankController ? tankController->CurrentPosition : transform().position();
    if (!armament.Attack(enemy, tankPos, Damage * GetAttackUpPercent() * cfg.bombardDamageMultiply,
                         cfg.bombardAttackCoolTime))
        return;
    if (laserSfxCoolTime < 0.0f && !laserFireSfx.empty()) {
        // The index moves before it is used: with two sounds and a start at 0, the first shell
        // plays index 1, the next index 0.
        currentLaserFireSfxIndex = (currentLaserFireSfxIndex + 1) % static_cast<int>(laserFireSfx.size());
        if (engine::AudioSource* sfx = laserFireSfx[static_cast<std::size_t>(currentLaserFireSfxIndex)]) sfx->Play();
        laserSfxCoolTime = 0.1f;
    }
}

// Called back by UpdateSalvo for ball k. The salvo clock runs on while fire is disabled, so a ball
// due then is skipped, not postponed.
void BattleShipWeaponController::FireCannonBall(int k) {
    if (!IsFireEnabled) return;
    const auto i = static_cast<std::size_t>(k);
    if (i < cannonFireSfx.size() && cannonFireSfx[i]) cannonFireSfx[i]->Play();
    engine::Transform* barrel = tankModel ? tankModel->GetBarrelTransform(0) : nullptr;
    engine::Transform& from = barrel ? *barrel : transform();
    if (BattleShipCannonBallController* ball = armament.cannonBall[i])
        ball->Fire(Damage * GetAttackUpPercent() * Balance().energyCannonDamageMultiply, from.position(), from.forward());
}

void BattleShipWeaponController::ResetWeapon() {
    TankWeaponController::ResetWeapon();
    armament.Reset();
}

void BattleShipWeaponController::Update() {
    TankWeaponController::Update();
    const float dt = world().time().deltaTime;
    if (armament.coolTime >= 0.0f) armament.coolTime -= dt;
    if (laserSfxCoolTime >= 0.0f) laserSfxCoolTime -= dt;
    armament.UpdateSalvo(dt, [this](int k) { FireCannonBall(k); });
}

}  // namespace qs
