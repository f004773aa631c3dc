#pragma once

#include "tank/types/GatlingWeaponController.h"

namespace qs {

// The GatlingMk2's gun: the Gatling's spinning minigun with AttackSpeedUp and SpeedUp from the
// first wave.
class GatlingMK2WeaponController : public GatlingWeaponController {
public:
    void SetWeaponInfo(float damage) override;
};

}  // namespace qs
