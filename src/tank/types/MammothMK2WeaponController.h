#pragma once

#include "tank/TankWeaponController.h"

namespace qs {

class SwarmMissilePodController;

// The MammothMk2's gun: DoubleShot from the first wave, and a missile pod fed on every shot
// that launches a salvo of homing missiles every swarmMissileRequiredAttackCount shots.
class MammothMK2WeaponController : public TankWeaponController {
public:
    SwarmMissilePodController* swarmMissilePod = nullptr;

    void SetWeaponInfo(float damage) override;
    void SetShopWeaponCoolTime() override;
    void OnFire() override;
    void ResetWeapon() override;
};

}  // namespace qs
