#pragma once

#include "tank/TankWeaponController.h"

namespace qs {

// The DestroyerMk2's gun: MultiShot from the first wave.
class DestroyerMK2WeaponController : public TankWeaponController {
public:
    void SetWeaponInfo(float damage) override;
};

}  // namespace qs
