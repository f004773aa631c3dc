/*
 * Runs the common weapon setup first, then adds its start ability.
 */
#include "tank/types/MammothWeaponController.h"

namespace qs {

void MammothWeaponController::SetWeaponInfo(float damage) {
    TankWeaponController::SetWeaponInfo(damage);
    AddStartAbility(UserConfig::AbilityType::DoubleShot);
}

}  // namespace qs
