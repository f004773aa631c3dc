/*
 * Steers a drone between two states, attacking a cube and returning to its dock. SetDrone must run
 * first, as it sets the damage, fills the magazine and enables Update. Each frame Update validates
 * or picks a target, then either flies home and returns early, or orbits the cube and fires when
 * close and cooled down. An empty magazine clears the target, which forces the way home;
 * returnFactor both speeds up that flight and times the reload.
 */
#include "tank/unique/ScavengerDroneController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "core/UserData.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"
#include "tank/unique/ShotDamage.h"
#include "tank/unique/UniqueFx.h"

namespace qs {

namespace {

const glm::vec3 kDockOffset(0.0f, -3.0f, 0.0f);

// The talent's stat is a percentage per level: a stat of 5 at level 4 gives 1 + 5 × 4 × 0.01 =
// 1.2.
float DroneFactor() {
    const float level = static_cast<float>(UserData::Instance().GetTalentLevel(UserConfig::TalentType::ReinforceDrone));
    return 1.0f + Balance().GetTechnologyStat(UserConfig::TalentType::ReinforceDrone) * level * 0.01f;
}

}  // namespace

void ScavengerDroneController::Awake() {
    // The drone flies free of its carrier.
    transform().SetParent(nullptr, true);
    const UserConfig& cfg = Balance();
    // Only positive configured values replace the defaults of 0.5 s and 30 shots.
    if (cfg.scavengerDroneAttackCoolTime > 0.0f) attackCoolTime = cfg.scavengerDroneAttackCoolTime;
    if (cfg.scavengerDroneMagazine > 0) bulletCount = cfg.scavengerDroneMagazine;
    if (fireFx) fireFx->SetActive(false);
}

void ScavengerDroneController::SetDrone(ScavengerDock* dock, float baseDamage) {
    laserWeapon = dock;
    commandShipTransform = dock ? &dock->DockTransform() : nullptr;
    gameObject().SetActive(true);
    isEnabled = true;
    damage = DroneFactor() * baseDamage * Balance().scavengerDroneDamageMultiply;
    const TankController* tank = TankController::Instance;
    transform().SetPosition((tank ? tank->CurrentPosition : glm::vec3(0.0f)) + kDockOffset);
    currentBulletCount = static_cast<float>(bulletCount);
    target = nullptr;
    returnFactor = 0.0f;
}

void ScavengerDroneController::SetDisableDrone() {
    isEnabled = false;
    target = nullptr;
    FireEnd();
    gameObject().SetActive(false);
}

bool ScavengerDroneController::TargetUsable() const {
    return target && target->IsEnabled && target->isInEnemyList && target->listSerial == targetSerial &&
           !target->GetIsInvincibility();
}

void ScavengerDroneController::Update() {
    if (!isEnabled) return;
    const float dt = world().time().deltaTime;
    // Runs in both states and stops once below zero, so a drone that has been away can shoot as
    // soon as it is in range.
    if (currentAttackCoolTime >= 0.0f) currentAttackCoolTime -= dt;

    EnemyManager* enemies = EnemyManager::Instance;
    const bool empty = !enemies || enemies->EnemyList().empty();
    // An empty list must be caught here, since the random pick below needs at least one entry.
    if (empty || currentBulletCount <= 0.0f) {
        target = nullptr;
    } else if (!target || !target->IsEnabled || target->listSerial != targetSerial || !target->isInEnemyList ||
               target->GetIsInvincibility()) {
        // The pick does not look at invincibility. An invincible choice sends the drone homeward
        // for this frame, and the next Update picks again.
        const auto& list = enemies->EnemyList();
        target = list[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(list.size())))];
        targetSerial = target->listSerial;
    }

    engine::Transform& t = transform();
    const glm::vec3 pos = t.position();
    if (!target || !shot::FiringEnabled() || target->GetIsInvincibility()) {
        // Back under the carrier, ever faster; the magazine refills once it is home.
        const glm::vec3 dock = (commandShipTransform ? commandShipTransform->position() : glm::vec3(0.0f)) + kDockOffset;
        if (glm::length(dock - pos) > 0.0001f) t.SetRotation(shot::LookRotation(dock - pos));
        // Closes a share of the remaining gap: at a factor of 5 and a frame of 0.02 s, a tenth of
        // it. The clamp keeps a long frame from overshooting the dock.
        t.SetPosition(pos + (dock - pos) * std::clamp(dt * returnFactor, 0.0f, 1.0f));
        returnFactor += 5.0f * dt;
        FireEnd();
        // The reload goes by time, not by distance: the factor grows by 5 per second, so it passes
        // 10 after about 2 s of unbroken return.
        if (returnFactor > 10.0f) currentBulletCount = static_cast<float>(bulletCount);
        return;
    }

    const glm::vec3 targetPosNow = target->CurrentPosition();
    if (glm::length(targetPosNow - pos) > 0.0001f) t.SetRotation(shot::LookRotation(targetPosNow - pos));
    // A point one unit from the cube's centre, turning at 180° per second, so a full circle takes
    // 2 s. The drone chases this point but faces the cube.
    const glm::vec3 offset = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 1.0f, 0.0f)) * glm::vec3(0.0f, 0.0f, 1.0f);
    angle += 180.0f * dt;
    targetPos = targetPosNow + offset;
    const float distance = glm::distance(pos, targetPosNow);
    t.SetPosition(pos + (targetPos - pos) * std::clamp(2.0f * dt, 0.0f, 1.0f));
    if (distance < target->EnemySize() + 5.0f) {
        if (currentAttackCoolTime < 0.0f) {
            const TankWeaponController* weapon = shot::MainWeapon();
            const bool speedUp = TankController::Instance &&
                                 TankController::Instance->IsAbilitySelected(UserConfig::AbilityType::AttackSpeedUp);
            // The speed bonus shortens the wait: 0.5 s with a bonus of 0.2 becomes 0.4 s.
            currentAttackCoolTime = attackCoolTime - (speedUp && weapon ? attackCoolTime * weapon->attackSpeedUpPer : 0.0f);
            FireWeapon(shot::Flat(targetPosNow - pos));
        }
    } else {
        FireEnd();
    }
    // Attacking resets the return, so a brief break between targets neither reloads the magazine
    // nor keeps the built-up speed.
    returnFactor = 0.0f;
}

// Needs a non-null target, which Update has checked by the time it calls this. Each shot costs one
// round and damages the cube directly, with no projectile.
void ScavengerDroneController::FireWeapon(const glm::vec3& direction) {
    if (fireFx && !fireFx->activeSelf()) fx::Play(fireFx);
    if (laserWeapon) laserWeapon->PlayScavengerDroneSfx();
    const TankWeaponController* weapon = shot::MainWeapon();
    const float attackUp = applyAttackUp && weapon ? weapon->GetAttackUpPercent() : 1.0f;
    ++shotCount;
    shot::Deal(*target, shot::WithCritical(world().random(), damage * attackUp), true, direction, damageSource);
    currentBulletCount -= 1.0f;
}

void ScavengerDroneController::FireEnd() {
    if (fireFx && fireFx->activeSelf()) fx::Stop(fireFx);
}

}  // namespace qs
