/*
 * Drives a placed turret that shoots the nearest cube in range until its lifetime is used up.
 * SetOnTurret arms it and fixes its damage, and Update does the rest: it ages the turret, counts
 * down to the next shot, picks a target, turns the aim and deals the damage directly, with no
 * projectile. Lifetime and cooldown advance only while the owner's gun may fire, so both stand
 * still between fights.
 */
#include "tank/abilities/GuardianTurretController.h"

#include <algorithm>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/ArmoryController.h"
#include "tank/Balance.h"
#include "tank/TankWeaponController.h"
#include "tank/abilities/AbilityCommon.h"
#include "tank/abilities/AbilityDamage.h"
#include "tank/abilities/DroneFactor.h"

namespace qs {

void GuardianTurretController::OnCloned(const engine::CloneMap& map) {
    turret = map.Remap(turret);
    fireFx = map.Remap(fireFx);
    tracer = map.Remap(tracer);
}

void GuardianTurretController::SetOnTurret(TankWeaponController* owner, const glm::vec3& position) {
    gameObject().SetActive(true);
    transform().SetPosition(position);
    isEnabled = true;
    weapon = owner;
    damage = owner ? DroneFactor() * owner->Damage * owner->GetAttackUpPercent() * Balance().guardianTurretDamageMultiply
                   : 0.0f;
    currentLifeTime = 0.0f;
    // Zero lets the turret shoot on its first running Update, as soon as the countdown drops below
    // zero.
    currentFireCoolTime = 0.0f;
    tracerTime = -1.0f;
    if (tracer) tracer->SetActive(false);
}

// The flag makes the effect start and stop only on a change, so it plays on across successive
// shots instead of restarting.
void GuardianTurretController::StopFireFx() {
    if (!fireFxPlaying) return;
    fireFxPlaying = false;
    ability::StopFx(fireFx);
}

void GuardianTurretController::SetDisableTurret() {
    isEnabled = false;
    StopFireFx();
    if (ArmoryController::Instance) ArmoryController::Instance->ReturnGuardianTurret(this);
    gameObject().SetActive(false);
}

void GuardianTurretController::Update() {
    if (!isEnabled) return;
    const float dt = world().time().deltaTime;
    // This runs before the gun check so that a tracer still showing when firing is disabled gets
    // hidden.
    if (tracerTime >= 0.0f) {
        tracerTime -= dt;
        if (tracerTime < 0.0f && tracer) tracer->SetActive(false);
    }
    if (!weapon || !weapon->IsFireEnabled) {
        StopFireFx();
        return;
    }
    currentLifeTime += dt;
    if (currentLifeTime > Balance().guardianTurretLifeTime) {
        SetDisableTurret();
        return;
    }
    currentFireCoolTime -= dt;
    if (currentFireCoolTime >= 0.0f) return;
    // The wait restarts even when no target is found below, so a cube that then comes into range
    // is not shot until the next interval ends.
    currentFireCoolTime = Balance().guardianTurretAttackSpeed;

    EnemyController* target = nullptr;
    const glm::vec3 here = transform().position();
    // Squared distances avoid a square root: the limit is 100 for a range of 10. The strict
    // comparison leaves out a cube at exactly 10 units and gives a tie to the earlier one in the
    // list.
    float best = kAttackRange * kAttackRange;
    if (EnemyManager* enemies = EnemyManager::Instance) {
        for (EnemyController* e : enemies->EnemyList()) {
            const glm::vec3 d = e->CurrentPosition() - here;
            const float dd = glm::dot(d, d);
            if (dd < best) {
                best = dd;
                target = e;
            }
        }
    }
    if (!target) {
        StopFireFx();
        return;
    }
    engine::Transform& aim = turret ? *turret : transform();
    const glm::vec3 want = ability::FlatUnitOrZero(target->CurrentPosition() - here);
    const glm::vec3 fwd = ability::FlatUnitOrZero(aim.forward());
    const glm::vec3 turned = ability::UnitOrZero(fwd + (want - fwd) * std::clamp(10.0f * dt, 0.0f, 1.0f));
    // Blending two opposite directions halfway gives zero: facing +z with the target at -z and a
    // dt of 0.05, the sum cancels out. LookAt is then skipped, as there is no direction to face.
    if (turned != glm::vec3(0.0f)) aim.LookAt(aim.position() + turned);
    const glm::vec3 push = ability::FlatUnitOrZero(aim.forward());
    if (tracer) {
        tracer->SetActive(true);
        tracerTime = 0.06f;
    }
    AbilityDamage::DealWithCritical(world(), *target, damage, true, push, UserConfig::AbilityType::GuardianTurret);
    if (!fireFxPlaying) {
        fireFxPlaying = true;
        ability::PlayFx(fireFx);
    }
    if (ArmoryController::Instance) ArmoryController::Instance->PlayGuardianTurretFireSfx();
}

}  // namespace qs
