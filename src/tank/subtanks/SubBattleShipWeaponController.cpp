/*
 * Runs two weapons off one armament: a bombardment that FixedUpdate triggers whenever coolTime has
 * run out, and a cannon salvo that OnFire starts once CountShot has counted enough shots. Update
 * lowers coolTime and drives the salvo, which calls back into FireCannonBall for ball k.
 * ResetWeapon clears the base aim state and then the armament.
 */
#include "tank/subtanks/SubBattleShipWeaponController.h"

#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/unique/BattleShipCannonBallController.h"
#include "tank/unique/ShotDamage.h"

namespace qs {

void SubBattleShipWeaponController::Start() {
    requiredAttackCount = Balance().energyCannonRequiredAttackCount;
    armament.MarkShellSounds();
}

void SubBattleShipWeaponController::PrepareToWeapon() {
    SubTankWeaponController::PrepareToWeapon();
    // The counter starts full, so a requirement of 5 starts the salvo on the fifth shot, not on
    // the first.
    requiredAttackCount = currentAttackCount = Balance().energyCannonRequiredAttackCount;
    armament.coolTime = Balance().bombardAttackCoolTime;
}

void SubBattleShipWeaponController::OnFire() {
    if (CountShot(currentAttackCount, requiredAttackCount)) armament.StartSalvo();
}

void SubBattleShipWeaponController::FixedUpdate() {
    if (!shot::FiringEnabled() || armament.coolTime > 0.0f) return;
    const UserConfig& cfg = Balance();
    const glm::vec3 from = transform().position();
    armament.ForEnemiesInRange(from, [&](EnemyController& enemy) {
        armament.Attack(enemy, from, MainDamage() * cfg.bombardDamageMultiply, cfg.bombardAttackCoolTime);
    });
}

void SubBattleShipWeaponController::FireCannonBall(int k) {
    if (!shot::FiringEnabled()) return;
    // The sub tank's own transform is the origin when the first muzzle is missing.
    engine::Transform& from = !barrel.empty() && barrel[0] ? *barrel[0] : transform();
    if (BattleShipCannonBallController* ball = armament.cannonBall[static_cast<std::size_t>(k)])
        ball->Fire(MainDamage() * Balance().energyCannonDamageMultiply, from.position(), from.forward());
}

void SubBattleShipWeaponController::ResetWeapon() {
    SubTankWeaponController::ResetWeapon();
    armament.Reset();
}

void SubBattleShipWeaponController::Update() {
    SubTankWeaponController::Update();
    const float dt = world().time().deltaTime;
    // The countdown stops just below zero, which FixedUpdate reads as ready.
    if (armament.coolTime >= 0.0f) armament.coolTime -= dt;
    armament.UpdateSalvo(dt, [this](int k) { FireCannonBall(k); });
}

}  // namespace qs
