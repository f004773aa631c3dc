/*
 * Feeds the missile pod, which keeps the shot count itself; this class only resets or presets that
 * count, passes on each shot and stops the salvo at reset.
 */
#include "tank/types/MammothMK2WeaponController.h"

#include "tank/Balance.h"
#include "tank/unique/SwarmMissilePodController.h"

namespace qs {

void MammothMK2WeaponController::SetWeaponInfo(float damage) {
    TankWeaponController::SetWeaponInfo(damage);
    AddStartAbility(UserConfig::AbilityType::DoubleShot);
    if (swarmMissilePod) swarmMissilePod->ResetCurrentAttackCount();
    ListUniqueAbility(UserConfig::AbilityType::SwarmMissile);
}

void MammothMK2WeaponController::SetShopWeaponCoolTime() {
    if (swarmMissilePod) swarmMissilePod->SetCurrentAttackCount(5);
}

void MammothMK2WeaponController::OnFire() {
    // Damage is worked out and handed over on every shot, including those that launch nothing,
    // because the pod decides when a salvo is due.
    if (swarmMissilePod)
        swarmMissilePod->OnFireWeapon(Damage * GetAttackUpPercent() * Balance().swarmMissileDamageMultiply);
}

void MammothMK2WeaponController::ResetWeapon() {
    TankWeaponController::ResetWeapon();
    if (swarmMissilePod) swarmMissilePod->StopSalvo();
}

}  // namespace qs
