/*
 * Fires a timed laser each time CountShot completes and docks a set of drones to the sub tank for
 * the battle. The drones stay hidden from Awake until preparation and are disabled again at reset,
 * together with the laser.
 */
#include "tank/subtanks/SubLaserTankWeaponController.h"

#include "engine/scene/GameObject.h"
#include "tank/Balance.h"
#include "tank/unique/LaserController.h"

namespace qs {

void SubLaserTankWeaponController::Awake() {
    for (ScavengerDroneController* drone : scavengerDroneList)
        if (drone) drone->gameObject().SetActive(false);
}

void SubLaserTankWeaponController::PrepareToWeapon() {
    SubTankWeaponController::PrepareToWeapon();
    requiredAttackCount = currentAttackCount = Balance().laserRequiredAttackCount;
    for (ScavengerDroneController* drone : scavengerDroneList) {
        if (!drone) continue;
        drone->applyAttackUp = false;
        drone->damageSource = Source();
        // The drones get the main damage as it stands at preparation, while the laser reads it
        // anew for each shot. Their flag and damage source are set before this call.
        drone->SetDrone(this, MainDamage());
    }
}

void SubLaserTankWeaponController::OnFire() {
    if (!CountShot(currentAttackCount, requiredAttackCount)) return;
    ++laserShotCount;
    const UserConfig& cfg = Balance();
    if (laser) laser->SetOnLaser(MainDamage() * cfg.laserDamageMultiply, cfg.laserDuration);
}

void SubLaserTankWeaponController::ResetWeapon() {
    SubTankWeaponController::ResetWeapon();
    for (ScavengerDroneController* drone : scavengerDroneList)
        if (drone) drone->SetDisableDrone();
    if (laser) laser->SetOff();
}

}  // namespace qs
