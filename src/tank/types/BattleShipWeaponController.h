#pragma once

#include <vector>

#include "tank/TankWeaponController.h"
#include "tank/unique/BattleShipArmament.h"

namespace engine {
class AudioSource;
}

namespace qs {

// The BattleShip's gun: homing laser shells at every cube inside its bombard range (one per
// bombardAttackCoolTime, from its laser barrels in turn), and an energy-cannon salvo of three
// balls every energyCannonRequiredAttackCount shots.
class BattleShipWeaponController : public TankWeaponController {
public:
    BattleShipArmament armament;
    int requiredAttackCount = 0;
    int currentAttackCount = 0;
    std::vector<engine::AudioSource*> cannonFireSfx;  // one per cannon ball of a salvo
    std::vector<engine::AudioSource*> laserFireSfx;   // used in turn
    int currentLaserFireSfxIndex = 0;
    float laserSfxCoolTime = 0.0f;

    void Start() override;
    void SetWeaponInfo(float damage) override;
    void SetShopWeaponCoolTime() override;
    void OnFire() override;
    void ResetWeapon() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Attack(EnemyController& enemy);
    void FireCannonBall(int k);
};

}  // namespace qs
