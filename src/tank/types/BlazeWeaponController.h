#pragma once

#include "tank/TankWeaponController.h"

namespace qs {

class BlazeController;

// The BlazeTank's gun: FlameNova from the first wave, and a burning trail behind the tank.
class BlazeWeaponController : public TankWeaponController {
public:
    BlazeController* blaze = nullptr;

    void SetWeaponInfo(float damage) override;
    void ResetWeapon() override;
};

}  // namespace qs
