/*
 * Steers a reusable shell from its barrel to a moving target in a fixed time. Fire stores the
 * start, the target and the duration, FixedUpdate places the shell and looks for cubes in its way,
 * and Hit ends the flight and deals the damage.
 */
#include "tank/unique/BattleShipLaserBulletController.h"

#include <glm/geometric.hpp>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/unique/ShotDamage.h"
#include "tank/unique/UniqueFx.h"

namespace qs {

void BattleShipLaserBulletController::Awake() {
    if (laserFx) laserFx->SetActive(false);
    fx::ShowTrail(trail, false);
    fx::ShowTrail(trail2, false);
    SetEnabled(false);  // idle shells take no part in the steps
}

glm::vec3 BattleShipLaserBulletController::TargetPoint() const {
    if (target && target->headAnchor) return target->headAnchor->transform().position();
    // Without a head anchor the aim is one unit above the target's position.
    return target ? target->CurrentPosition() + glm::vec3(0.0f, 1.0f, 0.0f) : transform().position();
}

void BattleShipLaserBulletController::Fire(float dmg, const glm::vec3& from, EnemyController* aim, float time) {
    damage = dmg;
    start = from;
    target = aim;
    // Enemy objects are reused, so the serial tells this target from a later one at the same
    // address.
    targetSerial = aim ? aim->listSerial : 0;
    duration = time;
    // Starting below zero holds the shell at the barrel for the launch delay.
    elapsed = -kLaunchDelay;
    transform().SetPosition(from);
    colliderOn = true;
    SetEnabled(true);
    fx::Play(laserFx);
    fx::ShowTrail(trail, true);
    fx::ShowTrail(trail2, true);
}

void BattleShipLaserBulletController::SetDisabled() {
    colliderOn = false;
    SetEnabled(false);
    target = nullptr;
    fx::Stop(laserFx);
    fx::ShowTrail(trail, false);
    fx::ShowTrail(trail2, false);
}

void BattleShipLaserBulletController::FixedUpdate() {
    if (!colliderOn) return;
    const bool targetAlive = target && target->IsEnabled && target->listSerial == targetSerial;
    elapsed += world().time().fixedDeltaTime;
    if (elapsed >= 0.0f && targetAlive) {
        const float k = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
        const glm::vec3 aim = TargetPoint();
        // The position is worked out afresh from the start to the target's present place, so the
        // shell follows it and still arrives on time: 0.07 s into a 0.35 s flight it has covered a
        // fifth of the way.
        const glm::vec3 pos = start + (aim - start) * k;
        // On arrival the difference would be zero, so the last direction is kept for Hit.
        if (k < 1.0f) direction = aim - pos;
        transform().SetPosition(pos);
        if (k >= 1.0f) {
            Hit(target, false);
            return;
        }
    } else if (!targetAlive && elapsed >= duration) {
        // The target is gone: the shell fizzles where it is.
        Hit(nullptr, false);
        return;
    }
    // A cube on the way takes the hit instead.
    const glm::vec3 p = transform().position();
    if (p.y < 2.5f && EnemyManager::Instance) {
        for (EnemyController* enemy : EnemyManager::Instance->EnemyList())
            if (enemy->IsEnabled && shot::Overlaps(p, kHalfSize, *enemy) && p.y < 2.0f * enemy->EnemySize() + 1.0f) {
                Hit(enemy, true);
                // Dealing damage may change the list, so the walk must end here.
                return;
            }
    }
}

void BattleShipLaserBulletController::Hit(EnemyController* enemy, bool allowCritical) {
    colliderOn = false;
    SetEnabled(false);
    fx::Stop(laserFx);
    fx::ShowTrail(trail, false);
    fx::ShowTrail(trail2, false);
    const bool alive = enemy && enemy->IsEnabled;
    if (alive) {
        if (explosionFx) fx::PlayAt(explosionFx, transform().position());
        if (isSfxPlay && explosionSfx) explosionSfx->Play();
        const float dealt = allowCritical ? shot::WithCritical(world().random(), damage) : damage;
        shot::Deal(*enemy, dealt, true, shot::Flat(direction), damageSource);
    }
    target = nullptr;
}

}  // namespace qs
