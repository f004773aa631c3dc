/*
 * Keeps two countdowns, each paired with a clock that says when the next damage tick is due, and
 * turns both into hits on the enemy. The setters refill a countdown and start the shared flames;
 * Update then runs Tick, which drains the countdowns, deals due ticks through DealTick and ends
 * the flames once neither burns. Damage is worked out anew at each tick from the tank's current
 * weapon. The component switches its own updates on in StartFx and off again when nothing burns or
 * shows.
 */
#include "battle/BurningController.h"

#include <glm/geometric.hpp>

#include "battle/EnemyController.h"
#include "core/UserConfig.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"
#include "tank/abilities/AbilityDamage.h"

namespace qs {

namespace {

// Read afresh at each use, so a config that is published later takes over; until then the built-in
// defaults serve. The static keeps the returned reference valid.
const UserConfig& Config() {
    static const UserConfig defaults;
    const UserConfig* config = UserConfig::Instance();
    return config ? *config : defaults;
}

}  // namespace

// The copied pointers would still name the source object's parts. Clearing the enemy makes Awake
// look it up on the clone's own object.
void BurningController::OnCloned(const engine::CloneMap& map) {
    burningFx = map.Remap(burningFx);
    enemy = nullptr;
}

void BurningController::Awake() {
    if (!enemy) enemy = gameObject().GetComponent<EnemyController>();
}

void BurningController::Start() {
    // A burning set before this runs must keep its updates, or its countdown would never drain.
    if (!GetIsBurning() && !burningFxPlaying) SetUpdating(false);
}

void BurningController::StartFx() {
    SetUpdating(true);
    if (burningFxPlaying) return;
    burningFxPlaying = true;
    if (burningFx) {
        // The scale is taken only when the flames start; lighting a burning enemy again neither
        // rescales nor restarts them.
        burningFx->SetUniformScale(enemy ? enemy->EnemySize() * 2.0f : 1.0f);
        burningFx->Play();
    }
}

void BurningController::SetBlaze() {
    StartFx();
    // The tick clock restarts only for a fresh burning. Renewing one that still runs keeps the
    // clock, so an enemy lit again every frame still takes its ticks on time.
    if (blazeBurningDuration <= 0.0f) blazeTickElapsedTime = 0.0f;
    blazeBurningDuration = Config().blazeBurningDuration;
}

void BurningController::SetFlameNovaBurning() {
    StartFx();
    if (flameNovaBurningDuration <= 0.0f) flameNovaTickElapsedTime = 0.0f;
    flameNovaBurningDuration = Config().fireStormBurningDuration;
}

void BurningController::ResetBurning() {
    // The clocks can stay as they are, since the next setter finds a countdown of 0 and zeroes its
    // clock. Updates end in the next Update.
    blazeBurningDuration = flameNovaBurningDuration = 0.0f;
    if (burningFxPlaying) {
        burningFxPlaying = false;
        if (burningFx) burningFx->Stop();
    }
}

void BurningController::DealTick(float damageMultiply, int source) {
    if (!enemy) return;
    const TankController* tank = TankController::Instance;
    const TankWeaponController* weapon = tank ? tank->TankWeapon() : nullptr;
    if (!weapon) return;
    const glm::vec3 d = enemy->CurrentPosition() - tank->CurrentPosition;
    const float len = glm::length(d);
    // A tank and enemy at practically the same point give a zero direction instead of a division
    // by zero.
    const glm::vec3 dir = len > 1e-5f ? d / len : glm::vec3(0.0f);
    const float amount = weapon->Damage * weapon->GetAttackUpPercent() * damageMultiply;
    AbilityDamage::Deal(world(), *enemy, amount, false, dir, static_cast<UserConfig::AbilityType>(source));
}

void BurningController::Tick(float dt) {
    const UserConfig& cfg = Config();
    if (blazeBurningDuration > 0.0f) {
        blazeBurningDuration -= dt;
        blazeTickElapsedTime += dt;
        if (blazeTickElapsedTime >= cfg.blazeBurningTick) {
            // Subtracting the interval instead of zeroing keeps the rhythm at uneven frame rates:
            // with a 0.5 s tick, a clock at 0.55 hits and goes on from 0.05. At most one tick per
            // burning falls in a call, and a tick due in the frame the countdown runs out is still
            // dealt.
            blazeTickElapsedTime -= cfg.blazeBurningTick;
            DealTick(cfg.blazeBurningDamageMultiply, static_cast<int>(UserConfig::AbilityType::Blaze));
        }
        // Blaze's flames die down; the flame nova's below are put out at once.
        if (burningFxPlaying && !GetIsBurning()) {
            burningFxPlaying = false;
            if (burningFx) burningFx->StopEmitting();
        }
    }
    if (flameNovaBurningDuration > 0.0f) {
        flameNovaBurningDuration -= dt;
        flameNovaTickElapsedTime += dt;
        if (flameNovaTickElapsedTime >= cfg.fireStormBurningTick) {
            flameNovaTickElapsedTime -= cfg.fireStormBurningTick;
            DealTick(cfg.fireStormBurningDamageMultiply, static_cast<int>(UserConfig::AbilityType::FlameNova));
        }
        // When both burnings end in the same frame, this branch stops the flames, because the
        // nova's countdown was still above 0 during the Blaze check.
        if (burningFxPlaying && !GetIsBurning()) {
            burningFxPlaying = false;
            if (burningFx) burningFx->Stop();
        }
    }
    // Also after a reset, which leaves nothing burning.
    if (burningFxPlaying && !GetIsBurning()) {
        burningFxPlaying = false;
        if (burningFx) burningFx->StopEmitting();
    }
}

void BurningController::Update() {
    Tick(world().time().deltaTime);
    if (!GetIsBurning() && !burningFxPlaying) SetUpdating(false);
}

}  // namespace qs
