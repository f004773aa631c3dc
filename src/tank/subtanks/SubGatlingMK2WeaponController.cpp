/*
 * Stacks a SpeedUp grant on the AttackSpeedUp one made by the Gatling preparation.
 */
#include "tank/subtanks/SubGatlingMK2WeaponController.h"

namespace qs {

void SubGatlingMK2WeaponController::PrepareToWeapon() {
    SubGatlingWeaponController::PrepareToWeapon();
    GrantAbility(UserConfig::AbilityType::SpeedUp);
}

}  // namespace qs
