/*
 * Adds the DoubleShot grant to the base preparation and overrides nothing else.
 */
#include "tank/subtanks/SubMammothWeaponController.h"

namespace qs {

void SubMammothWeaponController::PrepareToWeapon() {
    SubTankWeaponController::PrepareToWeapon();
    GrantAbility(UserConfig::AbilityType::DoubleShot);
}

}  // namespace qs
