#pragma once

#include "tank/TankWeaponController.h"

namespace engine {
class Transform;
}

namespace qs {

// The Gatling's gun: AttackSpeedUp from the first wave, and a minigun that spins all the time.
class GatlingWeaponController : public TankWeaponController {
public:
    static constexpr float kSpinDegreesPerSecond = 1080.0f;
    engine::Transform* minigun = nullptr;  // turned about its own z axis

    void SetWeaponInfo(float damage) override;
    void LateUpdate() override;
};

}  // namespace qs
