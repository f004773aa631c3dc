/*
 * Adds the MultiShot grant to the base preparation and overrides nothing else.
 */
#include "tank/subtanks/SubDestroyerMK2WeaponController.h"

namespace qs {

void SubDestroyerMK2WeaponController::PrepareToWeapon() {
    SubTankWeaponController::PrepareToWeapon();
    GrantAbility(UserConfig::AbilityType::MultiShot);
}

}  // namespace qs
