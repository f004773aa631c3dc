#pragma once

#include "tank/subtanks/SubTankWeaponController.h"

namespace qs {

// The DestroyerMk2 sub tank: gives the main tank MultiShot for the battle.
class SubDestroyerMK2WeaponController : public SubTankWeaponController {
public:
    void PrepareToWeapon() override;
};

}  // namespace qs
