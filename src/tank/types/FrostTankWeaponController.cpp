/*
 * Switches the freezing trail on in SetWeaponInfo and off in ResetWeapon, each after the base's
 * own step; without a trail object the abilities are still added and listed.
 */
#include "tank/types/FrostTankWeaponController.h"

#include "tank/unique/PathOfFrostController.h"

namespace qs {

void FrostTankWeaponController::SetWeaponInfo(float damage) {
    TankWeaponController::SetWeaponInfo(damage);
    AddStartAbility(UserConfig::AbilityType::Icicle);
    if (frost) frost->SetOnOffPathOfFrost(true);
    ListUniqueAbility(UserConfig::AbilityType::PathOfFrost);
}

void FrostTankWeaponController::ResetWeapon() {
    TankWeaponController::ResetWeapon();
    if (frost) frost->SetOnOffPathOfFrost(false);
}

}  // namespace qs
