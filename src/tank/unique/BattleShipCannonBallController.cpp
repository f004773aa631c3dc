/*
 * Flies a reusable ball in a straight line and damages the cubes it passes through. Fire arms it,
 * FixedUpdate moves it and tests for contacts, and SetDisabled returns it to idle when its time
 * runs out or it leaves the field.
 */
#include "tank/unique/BattleShipCannonBallController.h"

#include "battle/EnemyController.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/unique/ShotDamage.h"
#include "tank/unique/UniqueFx.h"

namespace qs {

void BattleShipCannonBallController::Awake() {
    if (cannonFx) cannonFx->SetActive(false);
    SetEnabled(false);  // idle balls take no part in the steps
}

void BattleShipCannonBallController::Fire(float dmg, const glm::vec3& start, const glm::vec3& dir) {
    damage = dmg;
    direction = shot::Flat(dir);
    // A direction with no horizontal part would leave the ball standing still, so it falls back to
    // +z.
    if (direction == glm::vec3(0.0f)) direction = glm::vec3(0.0f, 0.0f, 1.0f);
    transform().SetPosition(start);
    transform().SetRotation(shot::LookRotation(direction));
    colliderOn = true;
    SetEnabled(true);
    // Contacts of the previous flight must not make a cube look already hit.
    contacts.Clear();
    lifeLeft = kLifeTime;
    fx::Play(cannonFx);
}

void BattleShipCannonBallController::SetDisabled() {
    colliderOn = false;
    SetEnabled(false);
    contacts.Clear();
    lifeLeft = -1.0f;
    fx::Stop(cannonFx);
}

void BattleShipCannonBallController::FixedUpdate() {
    if (!colliderOn) return;
    const float dt = world().time().fixedDeltaTime;
    lifeLeft -= dt;
    if (lifeLeft < 0.0f) {
        SetDisabled();
        return;
    }
    transform().Translate(direction * (kSpeed * dt));
    const glm::vec3 p = transform().position();
    if (shot::OutsideField(p, 0.0f)) {
        if (hitSfx) hitSfx->Play();
        SetDisabled();
        return;
    }
    // The ball is not stopped by a hit; contacts passes on just the cubes that were not overlapped
    // in the previous step.
    contacts.Step([&p](const EnemyController& e) { return shot::Overlaps(p, kHalfSize, e); },
                  [this](EnemyController& e) {
                      ++hitCount;
                      if (hitSfx) hitSfx->Play();
                      shot::Deal(e, shot::WithCritical(world().random(), damage), true, direction, damageSource);
                  });
}

}  // namespace qs
