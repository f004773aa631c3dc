/*
 * Drives a counted laser and a group of drones. SetWeaponInfo refills the shot counter and binds
 * the drones to this weapon as their dock, OnFire spends shots until the laser is due, and
 * ResetWeapon shuts down both. Null drones and a null laser are skipped throughout.
 */
#include "tank/types/LaserTankWeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/unique/LaserController.h"

namespace qs {

void LaserTankWeaponController::Awake() {
    TankWeaponController::Awake();
    for (ScavengerDroneController* drone : scavengerDroneList)
        if (drone) drone->gameObject().SetActive(false);
}

void LaserTankWeaponController::SetWeaponInfo(float damage) {
    TankWeaponController::SetWeaponInfo(damage);
    requiredAttackCount = currentAttackCount = Balance().laserRequiredAttackCount;
    for (ScavengerDroneController* drone : scavengerDroneList) {
        if (!drone) continue;
        // Drones receive the bare Damage, without the GetAttackUpPercent factor that OnFire
        // applies for the laser; this flag is set before SetDrone instead.
        drone->applyAttackUp = true;
        drone->SetDrone(this, Damage);
    }
    ListUniqueAbility(UserConfig::AbilityType::PhotolyticLaser);
    ListUniqueAbility(UserConfig::AbilityType::ScavengerDrone);
}

void LaserTankWeaponController::SetShopWeaponCoolTime() { currentAttackCount = 5; }

void LaserTankWeaponController::OnFire() {
    if (!CountShot(currentAttackCount, requiredAttackCount)) return;
    ++laserShotCount;
    const UserConfig& cfg = Balance();
    if (laser) laser->SetOnLaser(Damage * GetAttackUpPercent() * cfg.laserDamageMultiply, cfg.laserDuration);
}

void LaserTankWeaponController::ResetWeapon() {
    TankWeaponController::ResetWeapon();
    for (ScavengerDroneController* drone : scavengerDroneList)
        if (drone) drone->SetDisableDrone();
    if (laser) laser->SetOff();
}

void LaserTankWeaponController::Update() {
    TankWeaponController::Update();
    if (scavangerDroneSfxCoolTime >= 0.0f) scavangerDroneSfxCoolTime -= world().time().deltaTime;
}

void LaserTankWeaponController::PlayScavengerDroneSfx() {
    // One timer serves all drones, so shots close together share a sound. It must fall below 0:
    // with 0.02 s frames, 0.05 goes to 0.03, 0.01, then -0.01, when the next sound may play.
    if (scavangerDroneSfxCoolTime >= 0.0f) return;
    scavangerDroneSfxCoolTime = 0.05f;
    if (scavengerDroneSfx) scavengerDroneSfx->Play();
}

}  // namespace qs
