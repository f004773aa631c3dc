#pragma once

#include "tank/subtanks/SubTankWeaponController.h"
#include "tank/unique/PlasmaLauncher.h"

namespace qs {

// The Plasma sub tank: a splitting plasma ball every plasmaRequiredAttackCount sub-tank shots.
class SubPlasmaWeaponController : public SubTankWeaponController {
public:
    PlasmaLauncher plasma;
    int requiredAttackCount = 0;
    int currentAttackCount = 0;
    int plasmaShotCount = 0;

    void Start() override;
    void PrepareToWeapon() override;
    void OnFire() override;
    void ResetWeapon() override;
};

}  // namespace qs
