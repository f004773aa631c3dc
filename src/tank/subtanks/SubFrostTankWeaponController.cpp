/*
 * Keeps a path of frost switched on from preparation to reset and asks the armory's sub-tank
 * icicle ability for an icicle each time the shot count completes.
 */
#include "tank/subtanks/SubFrostTankWeaponController.h"

#include "engine/scene/Transform.h"
#include "tank/ArmoryController.h"
#include "tank/Balance.h"
#include "tank/abilities/IcicleController.h"
#include "tank/unique/PathOfFrostController.h"

namespace qs {

void SubFrostTankWeaponController::PrepareToWeapon() {
    SubTankWeaponController::PrepareToWeapon();
    GrantAbility(UserConfig::AbilityType::Icicle);
    requiredAttackCount = currentAttackCount = Balance().laserRequiredAttackCount;
    if (pathOfFrost) pathOfFrost->SetOnOffPathOfFrost(true);
}

void SubFrostTankWeaponController::OnFire() {
    if (!CountShot(currentAttackCount, requiredAttackCount)) return;
    ++uniqueShotCount;
    ArmoryController* armory = ArmoryController::Instance;
    // The count has already restarted here, so a missing armory or ability skips this icicle
    // instead of postponing it.
    if (armory && armory->subIcicleAbility) armory->subIcicleAbility->SummonIcicle();
}

void SubFrostTankWeaponController::ResetWeapon() {
    SubTankWeaponController::ResetWeapon();
    if (pathOfFrost) pathOfFrost->SetOnOffPathOfFrost(false);
}

}  // namespace qs
