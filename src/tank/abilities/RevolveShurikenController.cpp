/*
 * Places a blade on a circle around the tank each frame and damages enemies it touches in the
 * physics step. SetShuriken() arms it with a start angle; Circling() then decides, for both
 * Update() and FixedUpdate(), whether it is in play or parked. FixedUpdate() tests the position
 * that Update() last set, and the contact record is emptied whenever the blade leaves play, so
 * nothing carries over into the next time it circles.
 */
#include "tank/abilities/RevolveShurikenController.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "battle/FxManager.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"
#include "tank/abilities/AbilityDamage.h"
#include "tank/abilities/ShurikenController.h"

namespace qs {

namespace {

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

}  // namespace

void RevolveShurikenController::OnCloned(const engine::CloneMap& map) {
    shurikenObj = map.Remap(shurikenObj);
    trailFx = map.Remap(trailFx);
}

void RevolveShurikenController::Start() {
    // If SetShuriken() ran before Start(), the blade is already in use and must stay active.
    if (!isEnabled) gameObject().SetActive(false);
}

void RevolveShurikenController::SetShuriken(TankWeaponController* owner, float startAngle) {
    gameObject().SetActive(true);
    if (shurikenObj) shurikenObj->SetActive(true);
    weapon = owner;
    damage = owner ? owner->Damage * Balance().revolveShurikenDamageMultiply : 0.0f;
    angle = startAngle;
    isEnabled = true;
    const TankController* tank = TankController::Instance;
    transform().SetPosition((tank ? tank->transform().position() : glm::vec3(0.0f)) + glm::vec3(0.0f, 1.0f, 2.0f));
    // Cleared after the jump to the new position, so no streak is drawn from the old one.
    if (trailFx) trailFx->Clear();
    contacts.Clear();
}

void RevolveShurikenController::SetDisableBullet() {
    isEnabled = false;
    contacts.Clear();
    gameObject().SetActive(false);
}

bool RevolveShurikenController::Circling() const { return isEnabled && weapon && weapon->IsFireEnabled; }

void RevolveShurikenController::Update() {
    if (!isEnabled) return;
    const float dt = world().time().deltaTime;
    const TankController* tank = TankController::Instance;
    const glm::vec3 centre = tank ? tank->CurrentPosition : glm::vec3(0.0f);
    if (!Circling()) {
        // Parked rather than deactivated, so Update() keeps running and can bring the blade back
        // once firing is allowed. The angle stands still meanwhile, so blades parked together keep
        // their spacing.
        transform().SetPosition(centre + glm::vec3(0.0f, -10.0f, 0.0f));
        if (trailFx) trailFx->Clear();
        return;
    }
    // The position is taken before the angle advances, so the first circling frame is exactly at
    // startAngle. At dt 0.02 the next one is 7.2 degrees further on.
    transform().SetPosition(centre + Yaw(angle) * glm::vec3(0.0f, 0.0f, kRadius));
    angle = std::fmod(angle + kDegreesPerSecond * dt, 360.0f);
    spinAngle = std::fmod(spinAngle + ShurikenController::kSpinDegreesPerSecond * dt, 360.0f);
    // Only the visual child spins; the root carries the orbit position.
    if (shurikenObj) shurikenObj->transform().SetLocalRotation(Yaw(spinAngle));
}

void RevolveShurikenController::FixedUpdate() {
    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies || !weapon) return;
    if (!Circling()) {
        contacts.Clear();
        return;
    }
    const glm::vec3 pos = transform().position();
    // The first function tells which enemies touch the blade, the second deals with a hit. The
    // attack bonus is read at each hit, while damage stays as SetShuriken() computed it.
    contacts.Step(
        *enemies, [&](const EnemyController& e) { return ability::CircleTouchesEnemy(pos, kContactRadius, e); },
        [&](EnemyController& e) {
            const glm::vec3 dir = ability::UnitOrZero(pos - e.CurrentPosition());
            const bool critical =
                AbilityDamage::DealWithCritical(world(), e, damage * weapon->GetAttackUpPercent(), true, dir,
                                                UserConfig::AbilityType::RevolveShuriken, kCriticalFactor);
            if (FxManager::Instance) {
                if (critical)
                    FxManager::Instance->PlayCriticalFx(pos);
                else
                    FxManager::Instance->PlayHitFx(pos);
            }
            ability::PlayOnce(hitSfx);
        });
}

}  // namespace qs
