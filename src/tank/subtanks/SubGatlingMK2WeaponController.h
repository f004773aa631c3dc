#pragma once

#include "tank/subtanks/SubGatlingWeaponController.h"

namespace qs {

// The GatlingMk2 sub tank: gives the main tank AttackSpeedUp and SpeedUp for the battle.
class SubGatlingMK2WeaponController : public SubGatlingWeaponController {
public:
    void PrepareToWeapon() override;
};

}  // namespace qs
