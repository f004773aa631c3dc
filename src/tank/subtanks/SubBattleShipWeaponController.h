#pragma once

#include "tank/subtanks/SubTankWeaponController.h"
#include "tank/unique/BattleShipArmament.h"

namespace qs {

// The BattleShip sub tank: bombards cubes in its range as the BattleShip does and fires a
// cannon salvo every energyCannonRequiredAttackCount sub-tank shots, from the main gun's base
// damage and without sounds of its own.
class SubBattleShipWeaponController : public SubTankWeaponController {
public:
    BattleShipArmament armament;
    int requiredAttackCount = 0;
    int currentAttackCount = 0;

    void Start() override;
    void PrepareToWeapon() override;
    void OnFire() override;
    void ResetWeapon() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void FireCannonBall(int k);
};

}  // namespace qs
