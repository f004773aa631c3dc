#pragma once

#include "tank/subtanks/SubTankWeaponController.h"

namespace qs {

class SwarmMissilePodController;

// The MammothMk2 sub tank: gives the main tank DoubleShot; its own missile pod is fed on every
// sub-tank shot. Its counter is never preset, so the first shot of its first battle launches a
// salvo and the count carries over from one battle to the next.
class SubMammothMK2WeaponController : public SubTankWeaponController {
public:
    SwarmMissilePodController* swarmMissilePod = nullptr;

    void PrepareToWeapon() override;
    void OnFire() override;
    void ResetWeapon() override;
};

}  // namespace qs
