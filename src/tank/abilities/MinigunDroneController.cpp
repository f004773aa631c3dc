/*
 * Runs one drone from Update(), which looks for a target and then either closes in and fires or
 * circles the tank. SetDrone() has to come first, because Update() does nothing until isEnabled is
 * set. The target is kept between frames as a pointer plus the listSerial it had when chosen, and
 * both are checked again each frame. Leaving firing range, losing the target or being switched off
 * goes through StopFireFx(), so the firing effect does not outlast the attack.
 */
#include "tank/abilities/MinigunDroneController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "core/UserData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"
#include "tank/abilities/AbilityCommon.h"
#include "tank/abilities/AbilityDamage.h"
#include "tank/abilities/DroneFactor.h"

namespace qs {

namespace {

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

void Face(engine::Transform& t, const glm::vec3& point) {
    const glm::vec3 here = t.position();
    const glm::vec3 level(point.x, here.y, point.z);
    // Straight above or below the point the level direction has no length to look along, so the
    // old facing is kept.
    if (glm::length(level - here) > 1e-4f) t.LookAt(level);
}

}  // namespace

void MinigunDroneController::OnCloned(const engine::CloneMap& map) {
    fireFx = map.Remap(fireFx);
    rotor = map.Remap(rotor);
}

void MinigunDroneController::SetDrone(TankWeaponController* owner) {
    gameObject().SetActive(true);
    isEnabled = true;
    weapon = owner;
    // The weapon's Damage is read once, here; FireAt() multiplies in the drone factor and the
    // attack bonus at each shot, so those two stay current.
    damage = owner ? owner->Damage * Balance().minigunDroneDamageMultiply : 0.0f;
    target = nullptr;
    currentAttackCoolTime = 0.0f;
    const TankController* tank = TankController::Instance;
    transform().SetPosition((tank ? tank->CurrentPosition : glm::vec3(0.0f)) + glm::vec3(0.0f, kHoverHeight, 0.0f));
}

void MinigunDroneController::SetDisableDrone() {
    isEnabled = false;
    target = nullptr;
    StopFireFx();
    gameObject().SetActive(false);
}

void MinigunDroneController::StopFireFx() {
    if (!fireFxPlaying) return;
    fireFxPlaying = false;
    ability::StopFx(fireFx);
}

bool MinigunDroneController::TargetUsable() const {
    // An enemy whose listSerial has changed since it was chosen counts as a different one, even at
    // the same address.
    return target && target->IsEnabled && target->isInEnemyList && target->listSerial == targetSerial &&
           !target->GetIsInvincibility();
}

void MinigunDroneController::FireAt(const glm::vec3& dir) {
    if (!fireFxPlaying) {
        fireFxPlaying = true;
        ability::PlayFx(fireFx);
    }
    ability::PlayOnce(fireSfx);
    if (!weapon || !target) return;
    AbilityDamage::DealWithCritical(world(), *target, DroneFactor() * damage * weapon->GetAttackUpPercent(), true, dir,
                                    UserConfig::AbilityType::MinigunDrone);
}

void MinigunDroneController::Update() {
    if (!isEnabled) return;
    const float dt = world().time().deltaTime;
    if (currentAttackCoolTime >= 0.0f) currentAttackCoolTime -= dt;
    // Four turns a second. The remainder is taken in double before narrowing, so precision holds
    // in a long session: at 10.1 s, 14544 degrees becomes 144.
    if (rotor) rotor->transform().SetLocalRotation(Yaw(static_cast<float>(std::fmod(world().time().time * 1440.0, 360.0))));

    if (!TargetUsable()) {
        if (EnemyManager* enemies = EnemyManager::Instance) {
            const auto& list = enemies->EnemyList();
            // Walks the list from its end, so the last listed enemy that is not invincible wins.
            // If there is none, the old target stays as it was.
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if ((*it)->GetIsInvincibility()) continue;
                target = *it;
                targetSerial = target->listSerial;
                break;
            }
        }
    }
    // Share of the remaining gap closed this frame: 0.06 at dt 0.02. The clamp makes a frame
    // longer than a third of a second land on the goal instead of overshooting it.
    const float follow = std::clamp(3.0f * dt, 0.0f, 1.0f);
    engine::Transform& t = transform();
    // Invincibility is left out here, unlike in TargetUsable(), so a target that turned invincible
    // is still followed when the search found no other.
    const bool targetLive = target && target->IsEnabled && target->isInEnemyList && target->listSerial == targetSerial;
    if (targetLive && weapon && weapon->IsFireEnabled) {
        const glm::vec3 tp = target->CurrentPosition();
        Face(t, tp);
        const glm::vec3 here = t.position();
        const float d = glm::length(glm::vec3(tp.x - here.x, 0.0f, tp.z - here.z));
        glm::vec3 goal = tp - 0.2f * target->Direction();
        goal.y = kHoverHeight;
        t.SetPosition(here + (goal - here) * follow);
        // d is level distance from where the drone stood before this frame's move. An enemy of
        // size 1 is fired at from less than 4 away.
        if (d >= target->EnemySize() + kFireReach) {
            StopFireFx();
            return;
        }
        if (currentAttackCoolTime < 0.0f) {
            currentAttackCoolTime = attackCoolTime;
            // With attackCoolTime 0.1 and a bonus of 0.5 the next shot waits 0.05 s.
            if (weapon->attackSpeedUpPer > 0.0f) currentAttackCoolTime -= attackCoolTime * weapon->attackSpeedUpPer;
            FireAt(ability::UnitOrZero(tp - here));
        }
        return;
    }
    targetPosAngle = std::fmod(targetPosAngle + kOrbitDegreesPerSecond * dt, 360.0f);
    const TankController* tank = TankController::Instance;
    targetPos = (tank ? tank->CurrentPosition : glm::vec3(0.0f)) + Yaw(targetPosAngle) * glm::vec3(0.0f, 0.0f, kOrbitRadius);
    targetPos.y = kHoverHeight;
    Face(t, targetPos);
    t.SetPosition(t.position() + (targetPos - t.position()) * follow);
    StopFireFx();
}

}  // namespace qs
