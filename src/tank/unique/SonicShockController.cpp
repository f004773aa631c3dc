/*
 * Runs a short contact pulse on the fixed step. PlayShockWave starts the ring and the timer;
 * FixedUpdate then hands the contact tracker a reach test and a hit action. The timer doubles as
 * the on/off state, negative meaning off, and the contact record is emptied when a pulse starts or
 * ends.
 */
#include "tank/unique/SonicShockController.h"

#include <glm/geometric.hpp>

#include "battle/EnemyController.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/unique/ShotDamage.h"
#include "tank/unique/UniqueFx.h"

namespace qs {

void SonicShockController::PlayShockWave() {
    ++playCount;
    fx::Play(sonickFx);
    if (engine::Camera* cam = engine::Camera::Main(world())) cam->ShakeOnce(3.0f, 10.0f, 0.0f, 0.5f);
    contactTime = kContactTime;
    contacts.Clear();
}

void SonicShockController::SetOff() {
    contactTime = -1.0f;
    contacts.Clear();
    fx::Stop(sonickFx);
}

void SonicShockController::FixedUpdate() {
    if (contactTime < 0.0f) return;
    const glm::vec3 centre = transform().position();
    contacts.Step(
        [&centre](const EnemyController& e) {
            const glm::vec3 d = e.CurrentPosition() - centre;
            const float reach = kRadius + e.EnemySize();
            return d.x * d.x + d.z * d.z < reach * reach;
        },
        [this, &centre](EnemyController& e) {
            ++hitCount;
            const glm::vec3 push = shot::Flat(e.CurrentPosition() - centre);
            shot::Deal(e, kDamage, true, push, damageSource);
            // The damage just dealt may have disabled the enemy, and then it must not be slowed.
            if (e.IsEnabled) e.SetSonicWaveSlow();
        });
    // Counting down after the test gives each pulse at least one contact step, even if that step
    // is longer than kContactTime.
    contactTime -= world().time().fixedDeltaTime;
    if (contactTime < 0.0f) contacts.Clear();
}

}  // namespace qs
