/*
 * Flies one pooled blade from cube to cube until its hits or its targets run out. SetShuriken
 * launches it at the tank and picks the first target; Update then homes in on the target's current
 * position. FixedUpdate tests for contact separately from the flight, so a cube in the way is hit
 * even when it is not the target. Each contact deals damage and either picks the next target or
 * retires the blade through SetDisableBullet.
 */
#include "tank/abilities/BouncingShurikenController.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "battle/FxManager.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/ArmoryController.h"
#include "tank/Balance.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"
#include "tank/abilities/AbilityDamage.h"
#include "tank/abilities/ShurikenController.h"

namespace qs {

void BouncingShurikenController::OnCloned(const engine::CloneMap& map) {
    shurikenObj = map.Remap(shurikenObj);
    trailFx = map.Remap(trailFx);
}

// Damage is worked out once here, so later changes to the gun do not reach a blade in flight. The
// move to the tank comes before the trail is cleared, otherwise the trail could streak from the
// blade's last place. With no cube in the list the target stays null and the next Update retires
// the blade.
void BouncingShurikenController::SetShuriken(TankWeaponController* owner) {
    gameObject().SetActive(true);
    if (shurikenObj) shurikenObj->SetActive(true);
    weapon = owner;
    damage = owner ? owner->Damage * owner->GetAttackUpPercent() * Balance().bouncingShurikenDamageMultiply : 0.0f;
    currentBouncingCount = 0;
    isEnabled = true;
    const TankController* tank = TankController::Instance;
    transform().SetPosition(tank ? tank->CurrentPosition : glm::vec3(0.0f));
    if (trailFx) trailFx->Clear();
    contacts.Clear();
    target = nullptr;
    PickTarget(nullptr);
}

// The isEnabled guard keeps a blade from being returned to the pool twice.
void BouncingShurikenController::SetDisableBullet() {
    if (!isEnabled) return;
    isEnabled = false;
    if (shurikenObj) shurikenObj->SetActive(false);
    target = nullptr;
    if (ArmoryController::Instance) ArmoryController::Instance->ReturnBouncingShuriken(this);
    gameObject().SetActive(false);
}

// The serial tells a reused pooled cube from the one that was chosen, since both have the same
// address.
bool BouncingShurikenController::TargetLive() const {
    return target && target->IsEnabled && target->isInEnemyList && target->listSerial == targetSerial;
}

// Draws one number and walks the list, passing over except without counting it. With five cubes
// and except at index 2 there are four candidates; a draw of 2 passes indices 0 and 1, skips 2 and
// takes 3. An except that has already left the list takes nothing off the count.
void BouncingShurikenController::PickTarget(const EnemyController* except) {
    target = nullptr;
    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return;
    const auto& list = enemies->EnemyList();
    const int n = static_cast<int>(list.size());
    const int candidates = except && except->isInEnemyList ? n - 1 : n;
    if (candidates <= 0) return;
    int pick = world().random().Range(0, candidates);
    for (EnemyController* e : list) {
        if (e == except) continue;
        if (pick-- == 0) {
            target = e;
            targetSerial = e->listSerial;
            return;
        }
    }
}

void BouncingShurikenController::Update() {
    if (!isEnabled) return;
    const float dt = world().time().deltaTime;
    if (target && !TargetLive()) PickTarget(nullptr);
    if (!target) {
        SetDisableBullet();
        return;
    }
    const glm::vec3 pos = transform().position();
    const glm::vec3 to = target->CurrentPosition() - pos;
    const float dist = glm::length(to);
    const float step = moveSpeed * dt;
    // Landing exactly on the target when it is within one step prevents overshoot, and the
    // tiny-distance test keeps the division sound. At speed 25 and 0.02 s the step is 0.5, a
    // quarter of the way to a cube 2 units off.
    transform().SetPosition(dist <= step || dist < 1e-5f ? target->CurrentPosition() : pos + to * (step / dist));
    spinAngle = std::fmod(spinAngle + ShurikenController::kSpinDegreesPerSecond * dt, 360.0f);
    if (shurikenObj)
        shurikenObj->transform().SetLocalRotation(glm::angleAxis(glm::radians(spinAngle), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void BouncingShurikenController::OnContact(EnemyController& enemy) {
    if (!isEnabled) return;
    const glm::vec3 pos = transform().position();
    const glm::vec3 dir = ability::UnitOrZero(pos - enemy.CurrentPosition());
    const bool critical =
        AbilityDamage::DealWithCritical(world(), enemy, damage, true, dir, UserConfig::AbilityType::BouncingShuriken);
    if (FxManager::Instance) {
        if (critical)
            FxManager::Instance->PlayCriticalFx(pos);
        else
            FxManager::Instance->PlayHitFx(pos);
    }
    currentBouncingCount += 1;
    if (currentBouncingCount >= Balance().bouncingShurikenBouncingCount) {
        SetDisableBullet();
        return;
    }
    // The cube just hit is left out, so the blade has to move on; if it was the last one, the
    // blade retires.
    PickTarget(&enemy);
    if (!target) {
        SetDisableBullet();
        return;
    }
    ability::PlayOnce(hitSfx);
}

void BouncingShurikenController::FixedUpdate() {
    if (!isEnabled) return;
    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return;
    const glm::vec3 pos = transform().position();
    // isEnabled is tested again in the predicate because OnContact can retire the blade while the
    // step is still running.
    contacts.Step(
        *enemies, [&](const EnemyController& e) { return isEnabled && ability::CircleTouchesEnemy(pos, kContactRadius, e); },
        [&](EnemyController& e) { OnContact(e); });
}

}  // namespace qs
