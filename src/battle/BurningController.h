#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class ParticleSystem;
}

namespace qs {

class EnemyController;

// Damage over time of one enemy, on the enemy's object: the Blaze trail's burning and the flame
// nova's, each with its own duration and tick clock. A tick deals the tank gun's damage × its
// attack-up factor × the burning's damage factor (× the critical factor when the Critical ability
// rolls), through the enemy's AddHp like any hit. Flames show while either burns. Idle, it takes
// itself out of the frame updates.
class BurningController : public engine::Behaviour {
public:
    EnemyController* enemy = nullptr;  // on the same object, found at creation

    float blazeBurningDuration = 0.0f;
    float blazeTickElapsedTime = 0.0f;
    float flameNovaBurningDuration = 0.0f;
    float flameNovaTickElapsedTime = 0.0f;

    engine::ParticleSystem* burningFx = nullptr;  // flames
    bool burningFxPlaying = false;                // started and not stopped since

    void SetBlaze();
    void SetFlameNovaBurning();
    // Both durations 0 and the flames stop.
    void ResetBurning();
    bool GetIsBurning() const { return blazeBurningDuration > 0.0f || flameNovaBurningDuration > 0.0f; }

    // One frame of both burnings (Update calls it with the frame time).
    void Tick(float dt);

    void OnCloned(const engine::CloneMap& map) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StartFx();
    void DealTick(float damageMultiply, int source);
};

}  // namespace qs
