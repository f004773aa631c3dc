#pragma once

#include <vector>

#include "tank/subtanks/SubTankWeaponController.h"
#include "tank/unique/ScavengerDroneController.h"

namespace qs {

class LaserController;

// The PhotonCruiser sub tank: a laser every laserRequiredAttackCount sub-tank shots and its own
// scavenger drones, from the main gun's base damage.
class SubLaserTankWeaponController : public SubTankWeaponController, public ScavengerDock {
public:
    std::vector<ScavengerDroneController*> scavengerDroneList;
    LaserController* laser = nullptr;
    int requiredAttackCount = 40;
    int currentAttackCount = 0;
    int laserShotCount = 0;

    void Awake() override;
    void PrepareToWeapon() override;
    void OnFire() override;
    void ResetWeapon() override;

    engine::Transform& DockTransform() override { return transform(); }
    void PlayScavengerDroneSfx() override {}
};

}  // namespace qs
