/*
 * Counts shots down and, on the one that completes the count, launches a plasma ball from the
 * first muzzle. Both damage figures, for the ball and its split parts, are scaled from the main
 * damage at that moment.
 */
#include "tank/subtanks/SubPlasmaWeaponController.h"

#include "engine/scene/Transform.h"
#include "tank/Balance.h"

namespace qs {

void SubPlasmaWeaponController::Start() {
    requiredAttackCount = currentAttackCount = Balance().plasmaRequiredAttackCount;
}

void SubPlasmaWeaponController::PrepareToWeapon() {
    SubTankWeaponController::PrepareToWeapon();
    requiredAttackCount = currentAttackCount = Balance().plasmaRequiredAttackCount;
}

void SubPlasmaWeaponController::OnFire() {
    if (!CountShot(currentAttackCount, requiredAttackCount)) return;
    ++plasmaShotCount;
    // Without a first muzzle the ball leaves from the sub tank's own transform.
    engine::Transform& from = !barrel.empty() && barrel[0] ? *barrel[0] : transform();
    const UserConfig& cfg = Balance();
    plasma.Fire(from.position(), from.forward(), MainDamage() * cfg.plasmaDamageMultiply,
                MainDamage() * cfg.plasmaSeperateDamageMultiply);
}

void SubPlasmaWeaponController::ResetWeapon() {
    SubTankWeaponController::ResetWeapon();
    plasma.DisableAll();
}

}  // namespace qs
