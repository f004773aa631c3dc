#pragma once

#include "tank/TankWeaponController.h"

namespace qs {

class PathOfFrostController;

// The Frost tank's gun: Icicle from the first wave, and a freezing trail behind the tank.
class FrostTankWeaponController : public TankWeaponController {
public:
    PathOfFrostController* frost = nullptr;

    void SetWeaponInfo(float damage) override;
    void ResetWeapon() override;
};

}  // namespace qs
