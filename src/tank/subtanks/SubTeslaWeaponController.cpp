/*
 * Ties the bolts to the battle: the base runs first in both hooks, and with no main tank the bolts
 * get damage 0.
 */
#include "tank/subtanks/SubTeslaWeaponController.h"

#include "tank/unique/LightningBoltController.h"

namespace qs {

void SubTeslaWeaponController::PrepareToWeapon() {
    SubTankWeaponController::PrepareToWeapon();
    if (lightningBolt) lightningBolt->SetLightningBolts(MainDamage());
}

void SubTeslaWeaponController::ResetWeapon() {
    SubTankWeaponController::ResetWeapon();
    if (lightningBolt) lightningBolt->ReleaseAll();
}

}  // namespace qs
