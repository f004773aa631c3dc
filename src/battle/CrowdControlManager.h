#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace qs {

class EnemyController;

// Slows and stuns of one enemy, on the enemy's object: the sonic-wave slow (recovers by itself at
// 0.2 per second), the path-of-frost slow and the icicle freeze (frozen tint and frost effect), the
// electric stun shared by the thunder storm and the lightning shield, and the brief lightning-bolt
// shock (electrified tint and sparks, no slow). The enemy multiplies its movement by
// GetCrowdControlMoveSpeed every frame. Idle (every factor 1, no timer running) it takes itself
// out of the frame updates, so a field of untouched cubes costs nothing here.
class CrowdControlManager : public engine::Behaviour {
public:
    static constexpr float kSonicRecoveryPerSecond = 0.2f;
    static constexpr float kLightningBoltDuration = 0.12f;

    EnemyController* enemy = nullptr;  // on the same object, found at creation

    float sonicWaveMoveSpeedPer = 1.0f;
    float pathOfFrostMoveSpeedPer = 1.0f;
    float pathOfFrostSlowDuration = 0.0f;
    float icicleMoveSpeedPer = 1.0f;
    float icicleSlowDuration = 0.0f;
    float thunderStormParalyzeDuration = 0.0f;
    float thunderStormParalyzeMoveSpeedPer = 1.0f;
    float lightningBoltDuration = 0.0f;

    engine::ParticleSystem* freezingFx = nullptr;       // frost, while frozen
    engine::ParticleSystem* lightningShockFx = nullptr;  // sparks, while electrified
    // Whether each effect was started and not stopped since (the effect itself may simulate
    // nothing in a headless run, so its own state is not asked).
    bool freezingFxPlaying = false;
    bool lightningShockFxPlaying = false;

    void SetSonicWaveSlow();
    void SetPathOfFrostSlow();
    void SetIcicleSlow();
    void SetThunderStormCC();
    void SetLightningShieldCC();
    void SetLightningBoltCC();
    // Every factor 1 and every duration 0; running effects stop on their own next frame.
    void ResetCrowdControl();

    // Product of the four slow and stun factors (1 = full speed).
    float GetCrowdControlMoveSpeed() const {
        return sonicWaveMoveSpeedPer * pathOfFrostMoveSpeedPer * icicleMoveSpeedPer * thunderStormParalyzeMoveSpeedPer;
    }
    bool GetIsFrozen() const { return pathOfFrostSlowDuration > 0.0f || icicleSlowDuration > 0.0f; }
    bool GetIsLightning() const { return thunderStormParalyzeDuration > 0.0f || lightningBoltDuration > 0.0f; }

    // One frame of recovery and timers (Update calls it with the frame time).
    void Tick(float dt);

    void OnCloned(const engine::CloneMap& map) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetElectricStun(float stunTime);
    void StartFreezingFx();
    void StopFreezingFx();
    void StartShockFx();
    void StopShockFx();
    void Wake();
    bool Idle() const;
};

}  // namespace qs
