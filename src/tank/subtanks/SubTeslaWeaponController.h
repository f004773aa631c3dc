#pragma once

#include "tank/subtanks/SubTankWeaponController.h"

namespace qs {

class LightningBoltController;

// The Tesla sub tank: its own coil's lightning bolts, from the main gun's base damage.
class SubTeslaWeaponController : public SubTankWeaponController {
public:
    LightningBoltController* lightningBolt = nullptr;

    void PrepareToWeapon() override;
    void ResetWeapon() override;
};

}  // namespace qs
