#pragma once

#include <vector>

#include "tank/TankWeaponController.h"
#include "tank/unique/ScavengerDroneController.h"

namespace engine {
class AudioSource;
}

namespace qs {

class LaserController;

// The PhotonCruiser's gun: every laserRequiredAttackCount shots a photolytic laser along the
// turret, and a swarm of scavenger drones that hunt cubes for the whole battle.
class LaserTankWeaponController : public TankWeaponController, public ScavengerDock {
public:
    std::vector<ScavengerDroneController*> scavengerDroneList;  // authored: scavengerDroneCount drones
    LaserController* laser = nullptr;
    int requiredAttackCount = 40;
    int currentAttackCount = 0;
    float scavangerDroneSfxCoolTime = 0.0f;
    engine::AudioSource* scavengerDroneSfx = nullptr;
    int laserShotCount = 0;  // lasers fired, for tests

    void Awake() override;
    void SetWeaponInfo(float damage) override;
    void SetShopWeaponCoolTime() override;
    void OnFire() override;
    void ResetWeapon() override;
    void Update() override;

    engine::Transform& DockTransform() override { return transform(); }
    void PlayScavengerDroneSfx() override;
};

}  // namespace qs
