/*
 * Builds on the Gatling's setup, so AttackSpeedUp is added before SpeedUp.
 */
#include "tank/types/GatlingMK2WeaponController.h"

namespace qs {

void GatlingMK2WeaponController::SetWeaponInfo(float damage) {
    GatlingWeaponController::SetWeaponInfo(damage);
    AddStartAbility(UserConfig::AbilityType::SpeedUp);
}

}  // namespace qs
