/*
 * Turns touches reported through CollisionToEnemy into shock waves, with a delay that Update
 * counts down and ResetWeapon clears.
 */
#include "tank/types/SonicWeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "tank/unique/SonicShockController.h"

namespace qs {

void SonicWeaponController::CollisionToEnemy() {
    TankWeaponController::CollisionToEnemy();
    // The base handles every touch; only the wave is limited. After a wave at 0 s, a touch at 0.3
    // s finds about 0.2 s left and makes none. A delay of 0 counts as ready, so the first touch
    // after a reset fires at once.
    if (sonicWaveDelay > 0.0f) return;
    if (sonicShock) sonicShock->PlayShockWave();
    sonicWaveDelay = kWaveDelay;
    if (shockWaveSfx) shockWaveSfx->Play();
}

void SonicWeaponController::SetWeaponInfo(float damage) {
    TankWeaponController::SetWeaponInfo(damage);
    AddStartAbility(UserConfig::AbilityType::Shield);
    ListUniqueAbility(UserConfig::AbilityType::ShockWave);
}

void SonicWeaponController::ResetWeapon() {
    TankWeaponController::ResetWeapon();
    sonicWaveDelay = 0.0f;
    if (sonicShock) sonicShock->SetOff();
}

void SonicWeaponController::Update() {
    TankWeaponController::Update();
    if (sonicWaveDelay > 0.0f) sonicWaveDelay -= world().time().deltaTime;
}

}  // namespace qs
