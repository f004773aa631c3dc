#pragma once

#include "tank/subtanks/SubTankWeaponController.h"

namespace qs {

// The Gatling sub tank: gives the main tank AttackSpeedUp for the battle; its minigun spins.
class SubGatlingWeaponController : public SubTankWeaponController {
public:
    engine::Transform* minigun = nullptr;

    void PrepareToWeapon() override;
    void LateUpdate() override;
};

}  // namespace qs
