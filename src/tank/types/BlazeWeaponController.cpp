/*
 * Keeps the burning trail on from SetWeaponInfo until ResetWeapon; a tank without a trail object
 * still gets its abilities, since both calls check for null.
 */
#include "tank/types/BlazeWeaponController.h"

#include "tank/unique/BlazeController.h"

namespace qs {

void BlazeWeaponController::SetWeaponInfo(float damage) {
    TankWeaponController::SetWeaponInfo(damage);
    AddStartAbility(UserConfig::AbilityType::FlameNova);
    if (blaze) blaze->SetOnOffBlaze(true);
    ListUniqueAbility(UserConfig::AbilityType::Blaze);
}

void BlazeWeaponController::ResetWeapon() {
    TankWeaponController::ResetWeapon();
    if (blaze) blaze->SetOnOffBlaze(false);
}

}  // namespace qs
