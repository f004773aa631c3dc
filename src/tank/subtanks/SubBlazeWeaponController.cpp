/*
 * Keeps a blaze trail switched on from preparation to reset and turns each completed shot count
 * into a flame nova at the sub tank's position. The nova is borrowed from the armory, while the
 * trail belongs to this weapon.
 */
#include "tank/subtanks/SubBlazeWeaponController.h"

#include "engine/scene/Transform.h"
#include "tank/ArmoryController.h"
#include "tank/Balance.h"
#include "tank/abilities/FlameNovaController.h"
#include "tank/unique/BlazeController.h"

namespace qs {

void SubBlazeWeaponController::PrepareToWeapon() {
    SubTankWeaponController::PrepareToWeapon();
    GrantAbility(UserConfig::AbilityType::FlameNova);
    // A full counter delays the first nova: with 40, the 40th shot sets it off.
    requiredAttackCount = currentAttackCount = Balance().laserRequiredAttackCount;
    if (blaze) blaze->SetOnOffBlaze(true);
}

void SubBlazeWeaponController::OnFire() {
    if (!CountShot(currentAttackCount, requiredAttackCount)) return;
    ++uniqueShotCount;
    ArmoryController* armory = ArmoryController::Instance;
    if (armory && armory->subTankFlameNova) armory->subTankFlameNova->FireFlameNova(transform().position());
}

void SubBlazeWeaponController::ResetWeapon() {
    SubTankWeaponController::ResetWeapon();
    if (blaze) blaze->SetOnOffBlaze(false);
}

}  // namespace qs
