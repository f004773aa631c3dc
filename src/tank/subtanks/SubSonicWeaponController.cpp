/*
 * Sets off a shock wave when an enemy overlaps the sub tank's contact square. FixedUpdate detects
 * contacts and starts the delay, and Update counts it down.
 */
#include "tank/subtanks/SubSonicWeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/unique/ShotDamage.h"
#include "tank/unique/SonicShockController.h"

namespace qs {

void SubSonicWeaponController::PrepareToWeapon() {
    SubTankWeaponController::PrepareToWeapon();
    GrantAbility(UserConfig::AbilityType::Shield);
}

void SubSonicWeaponController::ResetWeapon() {
    SubTankWeaponController::ResetWeapon();
    // Clearing both the delay and the remembered contacts keeps one battle's touches from holding
    // back the next one's first wave.
    sonicWaveDelay = 0.0f;
    contacts.Clear();
    if (sonicShock) sonicShock->SetOff();
}

void SubSonicWeaponController::Update() {
    SubTankWeaponController::Update();
    if (sonicWaveDelay > 0.0f) sonicWaveDelay -= world().time().deltaTime;
}

void SubSonicWeaponController::FixedUpdate() {
    const glm::vec3 p = transform().position();
    contacts.Step([&p](const EnemyController& e) { return shot::Overlaps(p, kBodyHalfSize, e); },
                  [this](EnemyController&) {
                      // A contact reported during the delay is dropped, not queued: 4 s after a
                      // wave it does nothing, and it is not made up for later.
                      if (sonicWaveDelay > 0.0f) return;
                      if (sonicShock) sonicShock->PlayShockWave();
                      sonicWaveDelay = kWaveDelay;
                      if (shockWaveSfx) shockWaveSfx->Play();
                  });
}

}  // namespace qs
