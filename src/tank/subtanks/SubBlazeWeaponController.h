#pragma once

#include "tank/subtanks/SubTankWeaponController.h"

namespace qs {

class BlazeController;

// The BlazeTank sub tank: gives the main tank FlameNova; its own blaze trail, and a flame nova at the
// sub tank every laserRequiredAttackCount sub-tank shots.
class SubBlazeWeaponController : public SubTankWeaponController {
public:
    BlazeController* blaze = nullptr;
    int requiredAttackCount = 40;
    int currentAttackCount = 0;
    int uniqueShotCount = 0;

    void PrepareToWeapon() override;
    void OnFire() override;
    void ResetWeapon() override;
};

}  // namespace qs
