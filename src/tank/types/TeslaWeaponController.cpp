/*
 * Extends the common weapon setup and reset to the lightning bolts; the base class runs first, and
 * a null lightningBolt just skips the bolt step.
 */
#include "tank/types/TeslaWeaponController.h"

#include "tank/unique/LightningBoltController.h"

namespace qs {

void TeslaWeaponController::SetWeaponInfo(float damage) {
    TankWeaponController::SetWeaponInfo(damage);
    if (lightningBolt) lightningBolt->SetLightningBolts(*this);
    ListUniqueAbility(UserConfig::AbilityType::ElectrickShock);
}

void TeslaWeaponController::ResetWeapon() {
    TankWeaponController::ResetWeapon();
    if (lightningBolt) lightningBolt->ReleaseAll();
}

}  // namespace qs
