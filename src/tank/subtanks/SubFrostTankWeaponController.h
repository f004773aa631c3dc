#pragma once

#include "tank/subtanks/SubTankWeaponController.h"

namespace qs {

class PathOfFrostController;

// The Frost sub tank: gives the main tank Icicle; its own path of frost, and an icicle every
// laserRequiredAttackCount sub-tank shots.
class SubFrostTankWeaponController : public SubTankWeaponController {
public:
    PathOfFrostController* pathOfFrost = nullptr;
    int requiredAttackCount = 40;
    int currentAttackCount = 0;
    int uniqueShotCount = 0;

    void PrepareToWeapon() override;
    void OnFire() override;
    void ResetWeapon() override;
};

}  // namespace qs
