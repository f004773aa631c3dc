/*
 * Flies a reusable ball in fixed steps until it leaves the field or overlaps a cube. Fire loads
 * the shot and enables the component, FixedUpdate moves and tests it, and Burst ends the flight,
 * deals the damage and then runs the callback. SetDisabled also ends a flight, but drops the
 * callback without running it.
 */
#include "tank/unique/PlasmaBallController.h"

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/unique/ShotDamage.h"
#include "tank/unique/UniqueFx.h"

namespace qs {

void PlasmaBallController::Awake() {
    if (plasmaFx) plasmaFx->SetActive(false);
    SetEnabled(false);  // idle balls take no part in the steps
}

glm::vec3 PlasmaBallController::Position() const { return transform().position(); }

void PlasmaBallController::Fire(float dmg, const glm::vec3& start, const glm::vec3& dir, bool isMain,
                                std::function<void(PlasmaBallController&)> onHit) {
    damage = dmg;
    direction = shot::Flat(dir);
    // A direction with no horizontal part flattens to zero and would leave the ball hanging in
    // place, so it flies along +z instead.
    if (direction == glm::vec3(0.0f)) direction = glm::vec3(0.0f, 0.0f, 1.0f);
    isMainBullet = isMain;
    transform().SetPosition(start);
    if (plasmaFx) {
        plasmaFx->transform().SetLocalScale(glm::vec3(isMain ? 3.0f : 1.5f));
        fx::Play(plasmaFx);
    }
    if (explosionFx) explosionFx->transform().SetLocalScale(glm::vec3(isMain ? 2.0f : 1.0f));
    isFlying = true;
    SetEnabled(true);
    OnHit = std::move(onHit);
}

void PlasmaBallController::SetDisabled() {
    isFlying = false;
    SetEnabled(false);
    OnHit = nullptr;
    if (plasmaFx) fx::Stop(plasmaFx);
    transform().SetPosition(glm::vec3(100.0f, 0.0f, 0.0f));
}

void PlasmaBallController::FixedUpdate() {
    if (!isFlying) return;
    engine::Transform& t = transform();
    t.Translate(direction * (kSpeed * world().time().fixedDeltaTime));
    const glm::vec3 p = t.position();
    const float half = isMainBullet ? kMainHalfSize : kSeparateHalfSize;
    // A half size of 0 lets the ball fly until its centre crosses the edge. This burst has no cube
    // to damage but still runs the callback.
    if (shot::OutsideField(p, 0.0f)) {
        Burst(nullptr);
        return;
    }
    if (EnemyManager* enemies = EnemyManager::Instance) {
        for (EnemyController* enemy : enemies->EnemyList()) {
            if (enemy->IsEnabled && shot::Overlaps(p, half, *enemy)) {
                // Returning at once limits a ball to one cube, the first overlapping one in list
                // order, and ends the walk over the list before damage or the callback can matter
                // to it.
                Burst(enemy);
                return;
            }
        }
    }
}

void PlasmaBallController::Burst(EnemyController* enemy) {
    // The flight is ended before the callback runs, so a Fire made from inside it is not switched
    // off again here.
    isFlying = false;
    SetEnabled(false);
    if (explosionSfx) explosionSfx->Play();
    if (plasmaFx) fx::Stop(plasmaFx);
    if (explosionFx) fx::PlayAt(explosionFx, transform().position());
    if (enemy) shot::Deal(*enemy, shot::WithCritical(world().random(), damage), true, direction, damageSource);
    // The action may fire this very ball again: move it out first.
    auto onHit = std::move(OnHit);
    OnHit = nullptr;
    if (onHit) onHit(*this);
}

}  // namespace qs
