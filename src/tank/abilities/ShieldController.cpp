/*
 * Switches the shield between intact and broken and times its return. SetOnOffShield() enables it,
 * FixedUpdate() breaks it on contact through ShieldBreak(), and Update() counts down and restores
 * it. IsBroken and the visible barrier are changed together at each of these points, and other
 * code should read the state through IsIntact().
 */
#include "tank/abilities/ShieldController.h"

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "core/UserData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"
#include "tank/abilities/AbilityCommon.h"

namespace qs {

namespace {

float ShieldTalentSeconds() {
    using Talent = UserConfig::TalentType;
    // The bonus grows by the stat for each talent level: a stat of 2 at level 3 takes 6 s off the
    // regrowth time.
    return Balance().GetTechnologyStat(Talent::ReinforceShield) *
           static_cast<float>(UserData::Instance().GetTalentLevel(Talent::ReinforceShield));
}

}  // namespace

void ShieldController::Awake() {
    IsBroken = true;
    shieldCoolTime = currentShieldCoolTime = Balance().shieldRegenTime;
    if (shieldObj) shieldObj->SetActive(false);
}

void ShieldController::SetOnOffShield(bool isOn) {
    IsBroken = !isOn;
    shieldCoolTime = Balance().shieldRegenTime - ShieldTalentSeconds();
    IsEnabled = isOn;
    if (shieldObj) shieldObj->SetActive(isOn);
}

void ShieldController::ShieldBreak() {
    IsBroken = true;
    if (shieldObj) shieldObj->SetActive(false);
    // Breaking starts the full countdown again, even if the shield was already broken.
    currentShieldCoolTime = shieldCoolTime;
    ability::PlayFx(breakFx);
    ability::PlayOnce(breakSfx);
}

void ShieldController::Update() {
    if (!IsEnabled || !IsBroken) return;
    const TankController* tank = TankController::Instance;
    // The countdown pauses, without losing progress, while the tank's weapon may not fire.
    if (!tank || !tank->TankWeapon() || !tank->TankWeapon()->IsFireEnabled) return;
    currentShieldCoolTime -= world().time().deltaTime;
    if (currentShieldCoolTime < 0.0f) {
        currentShieldCoolTime = shieldCoolTime;
        IsBroken = false;
        if (shieldObj) shieldObj->SetActive(true);
        ability::PlayOnce(regenSfx);
    }
}

void ShieldController::FixedUpdate() {
    if (!IsIntact()) return;
    TankController* tank = TankController::Instance;
    EnemyManager* enemies = EnemyManager::Instance;
    if (!tank || tank->IsDie || !enemies) return;
    const glm::vec3 centre = tank->CurrentPosition;
    bool broke = false;
    // Works on a snapshot because the collision calls below may change the live list.
    for (EnemyController* enemy : EnemyListSnapshot(*enemies)) {
        // An enemy may have been disabled by an earlier pass of this loop while still in the
        // snapshot.
        if (!enemy->IsEnabled) continue;
        if (!ability::SquaresOverlap(centre, UserConfig::tankShieldSize, enemy->CurrentPosition(), enemy->EnemySize()))
            continue;
        enemy->OnCollisionToTank(enemy->CurrentPosition() - centre);
        // The intact test is made once, before the loop, so enemies after the first are still
        // handled in this step though the shield is already broken; the flag keeps the break
        // effects and countdown to one start.
        if (!broke) {
            broke = true;
            ShieldBreak();
        }
        tank->OnCollision(enemy, true);
    }
}

}  // namespace qs
