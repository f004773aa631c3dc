/*
 * Holds a speed factor for each kind of slow or stun and counts down the timers that end them.
 * Each setter writes its factor or timer, starts the matching effect and wakes the component; Tick
 * then restores a factor to 1 when its timer runs out and stops an effect once no status needs it.
 * The factors stay separate and are multiplied when read, so one status ending leaves the others
 * in force. Update switches itself off as soon as Idle holds.
 */
#include "battle/CrowdControlManager.h"

#include <algorithm>

#include "battle/EnemyController.h"
#include "core/UserConfig.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

namespace {

// Falls back to the built-in defaults while no config is published.
const UserConfig& Config() {
    static const UserConfig defaults;
    const UserConfig* config = UserConfig::Instance();
    return config ? *config : defaults;
}

void PlayFx(engine::ParticleSystem* fx, float scale) {
    if (!fx) return;
    fx->SetUniformScale(scale);
    fx->Play();
}

}  // namespace

void CrowdControlManager::OnCloned(const engine::CloneMap& map) {
    freezingFx = map.Remap(freezingFx);
    lightningShockFx = map.Remap(lightningShockFx);
    enemy = nullptr;
}

void CrowdControlManager::Awake() {
    // OnCloned cleared the pointer on a copy, so the lookup finds the enemy beside this component.
    if (!enemy) enemy = gameObject().GetComponent<EnemyController>();
}

void CrowdControlManager::Start() {
    if (Idle()) SetUpdating(false);
}

void CrowdControlManager::Wake() { SetUpdating(true); }

// The sonic factor has no timer, so its own value tells whether it still recovers. The playing
// flags count too: without them, updates could end before Tick has stopped an effect.
bool CrowdControlManager::Idle() const {
    return sonicWaveMoveSpeedPer >= 1.0f && pathOfFrostSlowDuration <= 0.0f && icicleSlowDuration <= 0.0f &&
           thunderStormParalyzeDuration <= 0.0f && lightningBoltDuration <= 0.0f && !freezingFxPlaying &&
           !lightningShockFxPlaying;
}

void CrowdControlManager::StartFreezingFx() {
    // The frost is shared by the path-of-frost slow and the icicle. The flag keeps a second status
    // from restarting it, and the size is the enemy's when the effect began.
    if (freezingFxPlaying) return;
    freezingFxPlaying = true;
    PlayFx(freezingFx, enemy ? enemy->EnemySize() * 2.0f : 1.0f);
}

void CrowdControlManager::StopFreezingFx() {
    if (!freezingFxPlaying) return;
    freezingFxPlaying = false;
    if (freezingFx) freezingFx->Stop();
}

void CrowdControlManager::StartShockFx() {
    if (lightningShockFxPlaying) return;
    lightningShockFxPlaying = true;
    PlayFx(lightningShockFx, enemy ? enemy->EnemySize() * 2.0f : 1.0f);
}

void CrowdControlManager::StopShockFx() {
    if (!lightningShockFxPlaying) return;
    lightningShockFxPlaying = false;
    if (lightningShockFx) lightningShockFx->Stop();
}

void CrowdControlManager::SetSonicWaveSlow() {
    // A new wave sets the factor back to the configured slow whatever has been recovered. From
    // 0.4, for example, recovery at 0.2 per second takes 3 seconds.
    sonicWaveMoveSpeedPer = Config().shockWaveCubeSlowPer;
    Wake();
}

void CrowdControlManager::SetPathOfFrostSlow() {
    StartFreezingFx();
    pathOfFrostMoveSpeedPer = Config().pathOfFrostSlowPer;
    pathOfFrostSlowDuration = Config().pathOfFrostSlotDuration;
    Wake();
}

void CrowdControlManager::SetIcicleSlow() {
    StartFreezingFx();
    // A factor of 0 makes the whole product 0, so the enemy stands still whatever the other slows
    // are.
    icicleMoveSpeedPer = 0.0f;
    icicleSlowDuration = Config().icicleDuration;
    Wake();
}

void CrowdControlManager::SetElectricStun(float stunTime) {
    StartShockFx();
    thunderStormParalyzeMoveSpeedPer = 0.0f;
    // The longer stun wins: with 2.0 s left, a new one of 0.5 s changes nothing, while one of 3.0
    // s extends it to 3.0. The times are not added up.
    thunderStormParalyzeDuration = std::max(thunderStormParalyzeDuration, stunTime);
    Wake();
}

void CrowdControlManager::SetThunderStormCC() { SetElectricStun(Config().thunderStormStunTime); }

void CrowdControlManager::SetLightningShieldCC() { SetElectricStun(Config().lightningShieldStunTime); }

void CrowdControlManager::SetLightningBoltCC() {
    StartShockFx();
    // Only the timer is set, as no speed factor belongs to this shock. Each bolt starts the short
    // time anew.
    lightningBoltDuration = kLightningBoltDuration;
    Wake();
}

void CrowdControlManager::ResetCrowdControl() {
    sonicWaveMoveSpeedPer = pathOfFrostMoveSpeedPer = icicleMoveSpeedPer = thunderStormParalyzeMoveSpeedPer = 1.0f;
    pathOfFrostSlowDuration = icicleSlowDuration = thunderStormParalyzeDuration = lightningBoltDuration = 0.0f;
    // The effects end in the next frame's pass, which sees no status left.
    if (freezingFxPlaying || lightningShockFxPlaying) Wake();
}

void CrowdControlManager::Tick(float dt) {
    // The cap makes the factor end at exactly 1, which Idle needs in order to let the updates
    // stop.
    if (sonicWaveMoveSpeedPer < 1.0f) sonicWaveMoveSpeedPer = std::min(sonicWaveMoveSpeedPer + kSonicRecoveryPerSecond * dt, 1.0f);

    if (pathOfFrostSlowDuration > 0.0f) {
        pathOfFrostSlowDuration -= dt;
        // Restored in the very frame the timer reaches 0 or below. The timer may rest slightly
        // below 0, which is why the checks compare with <= 0.
        if (pathOfFrostSlowDuration <= 0.0f) pathOfFrostMoveSpeedPer = 1.0f;
    }
    if (icicleSlowDuration > 0.0f) {
        icicleSlowDuration -= dt;
        if (icicleSlowDuration <= 0.0f) icicleMoveSpeedPer = 1.0f;
    }
    // Checked after both frost timers have moved, so the effect ends in the same frame as the
    // later of the two. The sparks below follow the same order.
    if (freezingFxPlaying && pathOfFrostSlowDuration <= 0.0f && icicleSlowDuration <= 0.0f) StopFreezingFx();

    if (thunderStormParalyzeDuration > 0.0f) {
        thunderStormParalyzeDuration -= dt;
        if (thunderStormParalyzeDuration <= 0.0f) thunderStormParalyzeMoveSpeedPer = 1.0f;
    }
    if (lightningBoltDuration > 0.0f) lightningBoltDuration -= dt;
    if (lightningShockFxPlaying && thunderStormParalyzeDuration <= 0.0f && lightningBoltDuration <= 0.0f) StopShockFx();
}

void CrowdControlManager::Update() {
    Tick(world().time().deltaTime);
    if (Idle()) SetUpdating(false);
}

}  // namespace qs
