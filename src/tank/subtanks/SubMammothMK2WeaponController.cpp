/*
 * Hands each shot to the missile pod with the main damage of that moment, scaled. CountShot is not
 * used here, so the pod itself decides when a salvo starts.
 */
#include "tank/subtanks/SubMammothMK2WeaponController.h"

#include "tank/Balance.h"
#include "tank/unique/SwarmMissilePodController.h"

namespace qs {

void SubMammothMK2WeaponController::PrepareToWeapon() {
    SubTankWeaponController::PrepareToWeapon();
    GrantAbility(UserConfig::AbilityType::DoubleShot);
}

void SubMammothMK2WeaponController::OnFire() {
    if (swarmMissilePod) swarmMissilePod->OnFireWeapon(MainDamage() * Balance().swarmMissileDamageMultiply);
}

void SubMammothMK2WeaponController::ResetWeapon() {
    SubTankWeaponController::ResetWeapon();
    if (swarmMissilePod) swarmMissilePod->StopSalvo();
}

}  // namespace qs
