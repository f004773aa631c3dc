/*
 * Keeps a few arcs attached to nearby cubes and hurts them at a fixed beat. Each frame Update
 * first lets Strike act on the targets already held, then RefreshArcs drops lost ones, fills free
 * arcs and moves the visuals. A cube picked in this frame is therefore first struck on a later
 * one. Each target is stored with its list serial, and both must still match before the cube is
 * used. When firing is disabled, ReleaseAll clears everything and the cooldown stands still.
 */
#include "tank/unique/LightningBoltController.h"

#include <glm/geometric.hpp>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/TankWeaponController.h"
#include "tank/unique/ShotDamage.h"
#include "tank/unique/UniqueFx.h"

namespace qs {

void LightningBoltController::SetLightningBolts(const TankWeaponController& weapon) {
    SetLightningBolts(weapon.Damage);
}

void LightningBoltController::SetLightningBolts(float baseDamage) {
    // The weapon's damage is taken once here, so a later change to it needs another call. The
    // attack-up bonus is instead read at each strike.
    damage = baseDamage * Balance().teslaDamageMultiply;
}

int LightningBoltController::ActiveArcCount() const {
    int n = 0;
    for (int i = 0; i < kArcCount; ++i)
        if (targets[static_cast<std::size_t>(i)]) ++n;
    return n;
}

// Keeps two arcs off the same cube; exceptArc leaves the asking arc's own slot out of the search.
bool LightningBoltController::Held(const EnemyController* enemy, int exceptArc) const {
    for (int i = 0; i < kArcCount; ++i)
        if (i != exceptArc && targets[static_cast<std::size_t>(i)] == enemy) return true;
    return false;
}

void LightningBoltController::ReleaseAll() {
    targets.fill(nullptr);
    for (int i = 0; i < kArcCount; ++i) {
        const auto a = static_cast<std::size_t>(i);
        if (lightningBoltEndPoint[a]) lightningBoltEndPoint[a]->SetLocalPosition(glm::vec3(0.0f));
        if (endPointFx[a]) fx::Stop(endPointFx[a]);
        if (arcLine[a]) arcLine[a]->SetPositionCount(0);
    }
    if (effectsOn) {
        if (barrelFx) fx::Stop(barrelFx);
        if (lightningSfx) lightningSfx->Stop();
        effectsOn = false;
    }
}

void LightningBoltController::Update() {
    if (!shot::FiringEnabled()) {
        // The test makes the release run once on the change to not firing, rather than on each
        // idle frame.
        if (effectsOn || ActiveArcCount() > 0) ReleaseAll();
        return;
    }
    currentAttackCoolTime -= world().time().deltaTime;
    if (currentAttackCoolTime < 0.0f) {
        currentAttackCoolTime = attackCoolTime;
        Strike();
    }
    RefreshArcs();
}

void LightningBoltController::Strike() {
    const glm::vec3 origin = transform().position();
    const TankWeaponController* weapon = shot::MainWeapon();
    // The bonus is a fraction: 0.2 gives 1.2 times the damage, and without a main weapon the
    // factor is 1.
    const float attackUp = 1.0f + (weapon ? weapon->attackUpPer : 0.0f);
    for (int i = 0; i < kArcCount; ++i) {
        EnemyController* target = targets[static_cast<std::size_t>(i)];
        // Targets date from the previous refresh, so a cube may have been disabled or given a new
        // serial since. Such an arc skips this strike and RefreshArcs sorts it out right after.
        if (!target || !target->IsEnabled || target->listSerial != targetSerials[static_cast<std::size_t>(i)]) continue;
        ++strikeCount;
        target->SetLightningBoltCC();
        shot::Deal(*target, shot::WithCritical(world().random(), damage * attackUp), false,
                   shot::Flat(origin - target->CurrentPosition()), damageSource);
    }
}

void LightningBoltController::RefreshArcs() {
    const glm::vec3 origin = transform().position();
    const EnemyManager* enemies = EnemyManager::Instance;
    bool any = false;
    for (int i = 0; i < kArcCount; ++i) {
        const auto a = static_cast<std::size_t>(i);
        // A reference to the slot itself, so clearing or picking below changes what Strike and
        // Held see.
        EnemyController*& target = targets[a];
        // Range is measured from the coil to the cube's centre and widened by its size: a range of
        // 5 holds a cube of size 0.5 out to 5.5. Picking uses the same limit.
        if (target && (!target->IsEnabled || !target->isInEnemyList || target->listSerial != targetSerials[a] ||
                       glm::distance(origin, target->CurrentPosition()) > attackRange + target->EnemySize()))
            target = nullptr;
        if (!target && enemies) {
            // Takes the first free cube within range in list order, which need not be the nearest.
            for (EnemyController* enemy : enemies->EnemyList()) {
                if (!enemy->IsEnabled || Held(enemy, i)) continue;
                if (glm::distance(origin, enemy->CurrentPosition()) <= attackRange + enemy->EnemySize()) {
                    target = enemy;
                    targetSerials[a] = enemy->listSerial;
                    break;
                }
            }
        }
        engine::Transform* end = lightningBoltEndPoint[a];
        if (!target) {
            if (end) end->SetLocalPosition(glm::vec3(0.0f));
            if (endPointFx[a] && endPointFx[a]->activeSelf()) fx::Stop(endPointFx[a]);
            if (arcLine[a]) arcLine[a]->SetPositionCount(0);
            continue;
        }
        any = true;
        const glm::vec3 p = target->CurrentPosition();
        const glm::vec3 toOrigin = shot::Flat(origin - p);
        // Ends the arc just off the cube's side facing the coil, one unit up. For a cube of size
        // 0.5 at (0, 0, 4) and a coil above the origin, the end point is (0, 1, 3.3).
        const glm::vec3 endPos = p + toOrigin * (target->EnemySize() + 0.2f) + glm::vec3(0.0f, 1.0f, 0.0f);
        if (end) end->SetPosition(endPos);
        if (endPointFx[a] && !endPointFx[a]->activeSelf()) fx::Play(endPointFx[a]);
        if (arcLine[a]) {
            const glm::vec3 pts[2] = {origin, endPos};
            arcLine[a]->SetPositions(pts, 2);
        }
    }
    // The barrel effect and sound are shared by all arcs, so they start with the first held cube
    // and stop when none is left.
    if (any && !effectsOn) {
        if (barrelFx) fx::Play(barrelFx);
        if (lightningSfx && !lightningSfx->isPlaying()) lightningSfx->Play();
        effectsOn = true;
    } else if (!any && effectsOn) {
        if (barrelFx) fx::Stop(barrelFx);
        if (lightningSfx) lightningSfx->Stop();
        effectsOn = false;
    }
}

}  // namespace qs
