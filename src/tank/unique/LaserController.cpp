/*
 * Runs a timed beam that strikes cubes in repeated pulses. SetOnLaser starts the countdown that
 * Update runs down each frame, while FixedUpdate toggles colliderOn and hands the contacts an
 * Inside test and a damage action. When the time is up, Update ends the beam but leaves the
 * charging glow on for kChargeTail seconds; SetOff ends both at once. The two clocks meet in
 * isEnabled, which stops the pulses.
 */
#include "tank/unique/LaserController.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "battle/EnemyController.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/unique/ShotDamage.h"
#include "tank/unique/UniqueFx.h"

namespace qs {

void LaserController::Awake() {
    if (laserChagingFx) laserChagingFx->SetActive(false);
    if (laserBodyFx) laserBodyFx->SetActive(false);
}

void LaserController::SetOnLaser(float dmg, float duration) {
    damage = dmg;
    isEnabled = true;
    fx::Play(laserChagingFx);
    fx::Play(laserBodyFx);
    if (laserSfx) laserSfx->Play();
    colliderOn = true;
    contacts.Clear();
    // The first on phase uses this longer time; FixedUpdate then reloads the timer with laserTick.
    elapsedLaserTick = Balance().laserAttackCoolTime;
    remaining = duration;
    chargeTail = -1.0f;
}

void LaserController::SetOff() {
    isEnabled = false;
    colliderOn = false;
    contacts.Clear();
    remaining = -1.0f;
    chargeTail = -1.0f;
    fx::Stop(laserBodyFx);
    fx::Stop(laserChagingFx);
    if (laserSfx) laserSfx->Stop();
}

void LaserController::Update() {
    const float dt = world().time().deltaTime;
    if (remaining >= 0.0f) {
        remaining -= dt;
        if (remaining < 0.0f) {
            fx::Stop(laserBodyFx);
            if (laserSfx) laserSfx->Stop();
            colliderOn = false;
            contacts.Clear();
            isEnabled = false;
            chargeTail = kChargeTail;
        }
    } else if (chargeTail >= 0.0f) {
        chargeTail -= dt;
        if (chargeTail < 0.0f) fx::Stop(laserChagingFx);
    }
}

bool LaserController::Inside(const EnemyController& enemy) const {
    const glm::vec3 origin = transform().position();
    const glm::vec3 f = shot::Flat(transform().forward());
    const glm::vec3 d = enemy.CurrentPosition() - origin;
    const float along = d.x * f.x + d.z * f.z;
    // With f of unit length, this cross product is the sideways distance from the beam's axis.
    // With f = (0, 0, 1), d.x = 0.5 and size 0.3, 0.5 is below 0.35 + 0.3, so the cube is inside.
    const float across = std::fabs(d.x * f.z - d.z * f.x);
    const float size = enemy.EnemySize();
    return along > -size && along < kLength + size && across < kHalfWidth + size;
}

void LaserController::FixedUpdate() {
    if (!isEnabled) return;
    elapsedLaserTick -= world().time().fixedDeltaTime;
    if (elapsedLaserTick <= 0.0f) {
        elapsedLaserTick = laserTick;
        colliderOn = !colliderOn;
        // Forgetting the contacts lets the next on phase hit the same cubes again. At a tick of
        // 0.05 s that is about every 0.1 s.
        if (!colliderOn) contacts.Clear();
    }
    if (!colliderOn) return;
    const glm::vec3 push = shot::Flat(transform().forward());
    contacts.Step([this](const EnemyController& e) { return Inside(e); },
                  [this, &push](EnemyController& e) {
                      ++hitCount;
                      shot::Deal(e, shot::WithCritical(world().random(), damage), true, push, damageSource);
                  });
}

}  // namespace qs
