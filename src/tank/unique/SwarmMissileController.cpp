/*
 * Flies one reusable homing missile from launch to explosion. SetTarget picks a target and resets
 * the flight state, Update steers, moves and tests for contact, and Explode or SetDisabled returns
 * the missile to idle. Idling switches off the behaviour, model and smoke but not the root object,
 * so an explosion effect attached to the root can still be seen.
 */
#include "tank/unique/SwarmMissileController.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/unique/ShotDamage.h"
#include "tank/unique/UniqueFx.h"

namespace qs {

void SwarmMissileController::Awake() {
    if (modelObj) modelObj->SetActive(false);
    fx::ShowTrail(smoke, false);
    SetEnabled(false);  // idle missiles take no part in the frames
}

bool SwarmMissileController::TargetAlive() const {
    // The serial is compared with the one stored at launch, so an enemy object that has since been
    // given another listSerial no longer counts as this missile's target.
    return target && target->IsEnabled && target->isInEnemyList && target->listSerial == targetSerial;
}

void SwarmMissileController::SetTarget(const glm::vec3& start, float dmg) {
    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies || enemies->EnemyList().empty()) return;
    const auto& list = enemies->EnemyList();
    target = list[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(list.size())))];
    targetSerial = target->listSerial;
    isEnabled = true;
    SetEnabled(true);
    if (modelObj) modelObj->SetActive(true);
    transform().SetPosition(start);
    transform().SetRotation(shot::LookRotation(glm::vec3(0.0f, 1.0f, 0.0f)));
    // Starting below zero keeps turn at 0 for the first 0.2 s, because Update clamps the value to
    // 0..1 before squaring it.
    turnElapsedTime = -0.2f;
    speed = 5.0f;
    turn = 0.0f;
    flightTime = 0.0f;
    damage = dmg;
    fx::ShowTrail(smoke, true);
}

void SwarmMissileController::SetDisabled() {
    isEnabled = false;
    SetEnabled(false);
    target = nullptr;
    if (modelObj) modelObj->SetActive(false);
    fx::ShowTrail(smoke, false);
}

void SwarmMissileController::Update() {
    if (!isEnabled || !target) return;
    if (!TargetAlive()) {
        Explode(false);
        return;
    }
    const float dt = world().time().deltaTime;
    engine::Transform& t = transform();
    const glm::vec3 pos = t.position();
    const glm::vec3 aim = target->CurrentPosition() + glm::vec3(0.0f, 0.8f, 0.0f) - pos;
    glm::vec3 forward = t.forward();
    if (glm::length(aim) > 0.0001f) {
        // Moves the heading a fraction dt × turn of the way to the target: at turn 10 and dt 0.02
        // that is 0.2. The clamp stops a long frame from overshooting the aim.
        forward += (glm::normalize(aim) - forward) * std::clamp(dt * turn, 0.0f, 1.0f);
        if (glm::length(forward) > 0.0001f) {
            forward = glm::normalize(forward);
            t.SetRotation(shot::LookRotation(forward));
        }
    }
    const glm::vec3 next = pos + forward * (speed * dt);
    t.SetPosition(next);
    speed = std::min(speed + 5.0f * dt, 20.0f);
    turnElapsedTime += dt;
    const float k = std::clamp(turnElapsedTime, 0.0f, 1.0f);
    // Grows with the square of the time: 0.5 s after the climb it is 2.5, and from 1 s on it stays
    // at 10. The new value takes effect in the next frame.
    turn = 10.0f * k * k;
    flightTime += dt;

    // Contact: a cube it flies into (low enough to touch one), the ground or the field's edge.
    bool touched = next.y <= 0.05f || shot::OutsideField(next, 0.0f) || flightTime > kMaxFlightTime;
    // Overlaps ignores height, so the height is tested apart: a cube of EnemySize 0.5 can be
    // touched below 1.5. The limit of 2 skips the list while the missile is high.
    if (!touched && next.y < 2.0f && EnemyManager::Instance) {
        for (EnemyController* enemy : EnemyManager::Instance->EnemyList())
            if (enemy->IsEnabled && next.y < 2.0f * enemy->EnemySize() + 0.5f && shot::Overlaps(next, kHalfSize, *enemy)) {
                touched = true;
                break;
            }
    }
    // Running out of flight time explodes without damage; ground, edge and cube contacts before
    // that do hurt the target.
    if (touched) Explode(flightTime <= kMaxFlightTime);
}

void SwarmMissileController::Explode(bool withDamage) {
    isEnabled = false;
    SetEnabled(false);
    const glm::vec3 pos = transform().position();
    if (explosionFx) fx::PlayAt(explosionFx, pos);
    if (explosionSfx) explosionSfx->Play();
    fx::ShowTrail(smoke, false);
    if (modelObj) modelObj->SetActive(false);
    // The target is kept in a local so that the missile is already fully idle when the damage is
    // dealt.
    EnemyController* hit = target;
    target = nullptr;
    if (withDamage && hit && hit->IsEnabled && hit->listSerial == targetSerial)
        shot::Deal(*hit, shot::WithCritical(world().random(), damage), true, shot::Flat(hit->CurrentPosition() - pos),
                   damageSource);
}

}  // namespace qs
