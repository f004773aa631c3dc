#pragma once

#include "tank/subtanks/SubTankWeaponController.h"

namespace qs {

// The Mammoth sub tank: gives the main tank DoubleShot for the battle.
class SubMammothWeaponController : public SubTankWeaponController {
public:
    void PrepareToWeapon() override;
};

}  // namespace qs
