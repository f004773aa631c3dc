/*
 * Flies a blade in a straight line, reflecting it at the map edges and damaging enemies it
 * overlaps. SetShuriken() resets the whole flight, and FixedUpdate() then moves the blade, handles
 * walls and finally looks for one enemy, in that order. Update() only spins the visual and runs
 * down the sound timer. Switching off hides the visual child but leaves the root active, so that
 * timer still drains between throws.
 */
#include "tank/abilities/ShurikenController.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/InGameManager.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/TankWeaponController.h"
#include "tank/abilities/AbilityCommon.h"
#include "tank/abilities/AbilityDamage.h"

namespace qs {

namespace {

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

}  // namespace

void ShurikenController::OnCloned(const engine::CloneMap& map) {
    shurikenObj = map.Remap(shurikenObj);
    trailFx = map.Remap(trailFx);
}

void ShurikenController::Start() {
    if (!isEnabled && shurikenObj) shurikenObj->SetActive(false);
}

void ShurikenController::SetShuriken(TankWeaponController* owner, const glm::vec3& position, const glm::vec3& dir) {
    gameObject().SetActive(true);
    if (shurikenObj) shurikenObj->SetActive(true);
    weapon = owner;
    // The attack bonus is fixed at launch, so a change in mid-flight does not affect this throw.
    damage = owner ? owner->Damage * owner->GetAttackUpPercent() * Balance().shurikenDamageMultiply : 0.0f;
    isEnabled = true;
    transform().SetPosition(position);
    if (trailFx) trailFx->Clear();
    direction = dir;
    currentPosition = position;
    // A new throw may hit the enemy that the last one hit.
    ignoreEnemy = nullptr;
    bouncingCount = UserConfig::shurikenBouncingCount;
}

void ShurikenController::SetDisableBullet() {
    isEnabled = false;
    if (shurikenObj) shurikenObj->SetActive(false);
    ignoreEnemy = nullptr;
}

void ShurikenController::PlayHitSfx() {
    // Limits wall and enemy sounds together to one per kHitSfxInterval. The timer has to fall
    // below zero, which Update() does.
    if (hitSfxCoolTime >= 0.0f) return;
    ability::PlayOnce(hitSfx);
    hitSfxCoolTime = kHitSfxInterval;
}

void ShurikenController::WallContact() {
    // Starting from 3, the count goes 2, 1, 0, and the blade is switched off at the third contact.
    bouncingCount -= 1;
    if (bouncingCount <= 0) SetDisableBullet();
    PlayHitSfx();
}

void ShurikenController::Update() {
    const float dt = world().time().deltaTime;
    if (hitSfxCoolTime >= 0.0f) hitSfxCoolTime -= dt;
    if (!isEnabled) return;
    spinAngle = std::fmod(spinAngle + kSpinDegreesPerSecond * dt, 360.0f);
    if (shurikenObj) shurikenObj->transform().SetLocalRotation(Yaw(spinAngle));
}

void ShurikenController::FixedUpdate() {
    if (!isEnabled) return;
    // Moved in the step that tests it, like a bullet, so a long frame cannot carry it past a cube.
    transform().SetPosition(transform().position() + direction * (moveSpeed * world().time().fixedDeltaTime));
    currentPosition = transform().position();

    const InGameManager* game = InGameManager::Instance;
    const float mapWidth = game ? game->MapWidth : InGameManager::kDefaultMapWidth;
    const float mapHeight = game ? game->MapHeight : InGameManager::kDefaultMapHeight;
    const float len = glm::length(direction);
    // Taken before any reflection, so the wall effects below are placed along the incoming
    // heading, even when both walls are met in one step.
    const glm::vec3 unit = len > 1e-5f ? direction / len : glm::vec3(0.0f, 0.0f, 1.0f);
    auto wallFx = [&](float wallDistance, float cosine, float yawDegrees) {
        // Converts the straight distance to the wall into distance along the heading: 1 away at
        // cosine 0.5 is 2 along the path. The effect goes at 0.9 of that, just short of the wall.
        const float e = cosine > 1e-5f ? wallDistance / cosine : 0.0f;
        if (FxManager::Instance)
            FxManager::Instance->PlayShurikenHitFx(currentPosition + glm::vec3(0.0f, 0.8f, 0.0f) + unit * (e * 0.9f),
                                                   Yaw(yawDegrees));
    };
    // The heading is tested as well as the position, so a blade still over the edge after turning
    // is not turned again. With mapHeight 10 and size 1, a blade at z 9.5 turns back; at 9.18 it
    // still reaches 10.18, but now moves away.
    if ((direction.z > 0.0f && currentPosition.z + shurikenSize > mapHeight) ||
        (direction.z < 0.0f && currentPosition.z - shurikenSize < -mapHeight)) {
        const bool plus = direction.z > 0.0f;
        wallFx(std::fabs((plus ? mapHeight : -mapHeight) - currentPosition.z), std::fabs(unit.z), plus ? 180.0f : -180.0f);
        direction.y = 0.0f;
        direction.z = -direction.z;
        WallContact();
    }
    // Tested separately from z, so a corner hit reverses both axes and uses up two contacts.
    if ((direction.x > 0.0f && currentPosition.x + shurikenSize > mapWidth) ||
        (direction.x < 0.0f && currentPosition.x - shurikenSize < -mapWidth)) {
        const bool plus = direction.x > 0.0f;
        wallFx(std::fabs((plus ? mapWidth : -mapWidth) - currentPosition.x), std::fabs(unit.x), plus ? -90.0f : 90.0f);
        direction.x = -direction.x;
        direction.y = 0.0f;
        WallContact();
    }
    // The last wall contact may just have ended the flight, and a finished blade must not hit
    // anything.
    if (!isEnabled) return;

    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return;
    for (EnemyController* enemy : enemies->EnemyList()) {
        if (enemy == ignoreEnemy || !enemy->IsEnabled ||
            !ability::SquaresOverlap(currentPosition, shurikenSize, enemy->CurrentPosition(), enemy->EnemySize()))
            continue;
        // Only the latest enemy is remembered. It can be hit again once another has been hit in
        // between.
        ignoreEnemy = enemy;
        const bool critical = AbilityDamage::DealWithCritical(world(), *enemy, damage, true, direction,
                                                              UserConfig::AbilityType::Shuriken);
        if (FxManager::Instance) {
            if (critical)
                FxManager::Instance->PlayCriticalFx(currentPosition);
            else
                FxManager::Instance->PlayHitFx(currentPosition);
        }
        PlayHitSfx();
        // One hit per step. Leaving here also means the list is not walked any further after
        // damage that may have changed it.
        return;
    }
}

}  // namespace qs
