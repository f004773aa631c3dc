#pragma once

#include "tank/TankWeaponController.h"

namespace qs {

// The Mammoth's twin-tube gun: DoubleShot from the first wave.
class MammothWeaponController : public TankWeaponController {
public:
    void SetWeaponInfo(float damage) override;
};

}  // namespace qs
