/*
 * Plays one lightning strike at a time on a single clock, elapsed, which is negative when idle.
 * FireThunderStorm() picks the enemy and sets the clock to zero; Update() then shows the bolt,
 * moves its end node towards the target, calls Strike() once and finally StopStorm(). The target
 * may die or be listed anew during the travel, so its listSerial is compared before it is followed
 * or hurt. Firing again during a strike restarts it with a new target.
 */
#include "tank/abilities/ThunderStormController.h"

#include <glm/geometric.hpp>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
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

namespace qs {

void ThunderStormController::OnCloned(const engine::CloneMap& map) {
    lightningLineRenderer = map.Remap(lightningLineRenderer);
    startNode = map.Remap(startNode);
    endNode = map.Remap(endNode);
    stormHitFx = map.Remap(stormHitFx);
}

void ThunderStormController::Start() {
    // Leaves the bolt alone if a strike was fired before Start() ran.
    if (!IsStriking()) ShowBolt(false);
}

void ThunderStormController::ShowBolt(bool on) {
    if (lightningLineRenderer) lightningLineRenderer->gameObject().SetActive(on);
}

void ThunderStormController::UpdateLine() {
    if (!lightningLineRenderer || !startNode || !endNode) return;
    const glm::vec3 points[2] = {startNode->position(), endNode->position()};
    lightningLineRenderer->SetPositions(points, 2);
}

void ThunderStormController::FireThunderStorm() {
    const TankController* tank = TankController::Instance;
    EnemyManager* enemies = EnemyManager::Instance;
    if (!tank || !enemies) return;
    EnemyController* best = nullptr;
    float bestDistance = kMaxSquaredDistance;
    for (EnemyController* e : enemies->EnemyList()) {
        const glm::vec3 d = e->CurrentPosition() - tank->CurrentPosition;
        const float dd = glm::dot(d, d);
        // Squared distances are compared, which spares the root. The limit is strict: an enemy at
        // offset (60, 0, 80) has exactly 10000 and is not chosen.
        if (dd < bestDistance) {
            bestDistance = dd;
            best = e;
        }
    }
    // With no enemy in range nothing has been changed yet, so a strike already under way carries
    // on.
    if (!best) return;
    gameObject().SetActive(true);
    target = best;
    targetSerial = best->listSerial;
    if (!mainCamTransform) {
        if (engine::Camera* cam = engine::Camera::Main(world())) mainCamTransform = &cam->transform();
    }
    const glm::vec3 cam = mainCamTransform ? mainCamTransform->position() : glm::vec3(0.0f, 20.0f, -10.0f);
    // Starts the bolt 5 units to the left or right of the camera position, at even odds.
    const float x = world().random().Value() > 0.5f ? -5.0f : 5.0f;
    if (startNode) startNode->SetPosition(cam + glm::vec3(x, 0.0f, 5.0f));
    travelFrom = startNode ? startNode->position() : cam;
    // Both ends start together, so the line has no length until Update() moves the end node.
    if (endNode) endNode->SetPosition(travelFrom);
    ability::PlayOnce(thunderStormSfx);
    elapsed = 0.0f;
    struck = false;
    ShowBolt(false);
}

void ThunderStormController::StopStorm() {
    elapsed = -1.0f;
    target = nullptr;
    ShowBolt(false);
}

void ThunderStormController::Strike() {
    // Set before the early return below, so the strike is spent even when the target is gone; the
    // hit effect still plays at the bolt's end.
    struck = true;
    if (stormHitFx && endNode) {
        stormHitFx->transform().SetPosition(endNode->position());
        stormHitFx->Play();
    }
    const TankController* tank = TankController::Instance;
    const TankWeaponController* weapon = tank ? tank->TankWeapon() : nullptr;
    if (!target || !weapon || target->listSerial != targetSerial || !target->isInEnemyList) return;
    // An attackUpPer of 0.5 turns a weapon Damage of 10 into 15 before the storm's own multiplier.
    const float amount = weapon->Damage * (1.0f + weapon->attackUpPer) * Balance().thunderStormDamageMultiply;
    const glm::vec3 dir = ability::UnitOrZero(target->CurrentPosition() - tank->CurrentPosition);
    AbilityDamage::DealWithCritical(world(), *target, amount, true, dir, UserConfig::AbilityType::ThunderStorm);
    // The damage may have killed the enemy or taken it off the list, so it is checked again before
    // the stun.
    if (target->IsEnabled && target->listSerial == targetSerial) target->SetThunderStormCC();
}

void ThunderStormController::Update() {
    if (!IsStriking()) return;
    elapsed += world().time().deltaTime;
    if (elapsed >= kShowDelay && lightningLineRenderer && !lightningLineRenderer->gameObject().activeSelf()) ShowBolt(true);
    if (!struck) {
        const bool live = target && target->listSerial == targetSerial && target->isInEnemyList;
        glm::vec3 goal = endNode ? endNode->position() : travelFrom;
        // The goal is read anew each frame, so the bolt ends on a moving target's current place,
        // at its head anchor if it has one.
        if (live) goal = target->headAnchor ? target->headAnchor->transform().position() : target->CurrentPosition();
        // Share of the way covered: a third at 0.05 s of the 0.15 s travel, and held at 1 when a
        // long frame passes the end.
        const float t = elapsed >= kTravel ? 1.0f : elapsed / kTravel;
        if (endNode) endNode->SetPosition(travelFrom + (goal - travelFrom) * t);
        if (elapsed >= kTravel) Strike();
    }
    // Follows the node movement, so the drawn line matches this frame's end points.
    UpdateLine();
    // Ends 0.35 s after firing. A single frame longer than that shows, strikes and stops in one
    // call, and the damage is still dealt.
    if (struck && elapsed >= kTravel + kLinger) StopStorm();
}

}  // namespace qs
