/*
 * Counts shots in OnFire and launches a plasma ball when CountShot says one is due. SetWeaponInfo
 * starts the counter at the full required number, and ResetWeapon disables the launcher's balls
 * after the base reset.
 */
#include "tank/types/PlasmaWeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "tank/Balance.h"
#include "tank/TankModelController.h"

namespace qs {

void PlasmaWeaponController::Start() {
    TankWeaponController::Start();
    requiredAttackCount = Balance().plasmaRequiredAttackCount;
}

void PlasmaWeaponController::SetWeaponInfo(float damage) {
    TankWeaponController::SetWeaponInfo(damage);
    requiredAttackCount = Balance().plasmaRequiredAttackCount;
    currentAttackCount = requiredAttackCount;
    ListUniqueAbility(UserConfig::AbilityType::PlasmaBomb);
}

void PlasmaWeaponController::SetShopWeaponCoolTime() { currentAttackCount = 5; }

void PlasmaWeaponController::OnFire() {
    if (!CountShot(currentAttackCount, requiredAttackCount)) return;
    ++plasmaShotCount;
    if (plasmaSfx) plasmaSfx->Play();
    // Without a model or a first barrel the ball leaves from this object's own transform.
    engine::Transform* barrel = tankModel ? tankModel->GetBarrelTransform(0) : nullptr;
    engine::Transform& from = barrel ? *barrel : transform();
    const UserConfig& cfg = Balance();
    // The attack-up value is a plain factor: Damage 10 at 1.5 gives 15, which each of the two
    // multipliers then scales separately.
    const float attack = Damage * GetAttackUpPercent();
    plasma.Fire(from.position(), from.forward(), attack * cfg.plasmaDamageMultiply,
                attack * cfg.plasmaSeperateDamageMultiply);
}

void PlasmaWeaponController::ResetWeapon() {
    TankWeaponController::ResetWeapon();
    plasma.DisableAll();
}

}  // namespace qs
