#pragma once

#include "tank/TankWeaponController.h"

namespace qs {

class LightningBoltController;

// The Tesla's gun: ordinary bullets, and a coil whose lightning bolts hold on to nearby cubes
// while a wave is played.
class TeslaWeaponController : public TankWeaponController {
public:
    LightningBoltController* lightningBolt = nullptr;

    void SetWeaponInfo(float damage) override;
    void ResetWeapon() override;
};

}  // namespace qs
