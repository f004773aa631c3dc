/*
 * Adds its start ability after the base setup, at each SetWeaponInfo call.
 */
#include "tank/types/DestroyerMK2WeaponController.h"

namespace qs {

void DestroyerMK2WeaponController::SetWeaponInfo(float damage) {
    TankWeaponController::SetWeaponInfo(damage);
    AddStartAbility(UserConfig::AbilityType::MultiShot);
}

}  // namespace qs
