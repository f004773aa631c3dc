#pragma once

#include "engine/runtime/Random.h"
#include "engine/scene/Behaviour.h"

namespace qs::bench {

// Benchmark scaffolding, linked only into the heavy-frame benchmark program: once a boss wave is
// being fought it keeps the battlefield at the sizes the pools are made for, so that a frame can
// be measured at its heaviest. Every frame it tops the cubes up to the enemy pool's size with the
// smallest tier (as if every cube had split down to its last piece), keeps the bullet pool's
// worth of bullets in flight from the tank in all directions, and restarts every effect set
// often enough that all its elements are playing. At the fight's start the tank is given the
// common abilities that put most on screen (drones, blades, turrets, nova, storm, shield) until
// it holds kAbilityCount of them. The boss and the tank are kept at full hit points so the moment
// lasts. Cubes and bullets do their real work: hits, deaths, effects, number texts.
class HeavySceneFiller : public engine::Behaviour {
public:
    // How often each effect element is restarted (s); shorter than the effects' own lives.
    static constexpr float kEffectPeriod = 0.4f;
    // Common abilities the tank holds during the filled fight.
    static constexpr int kAbilityCount = 6;

    // Frames filled so far (0 until the boss wave's fight starts).
    long filledFrames = 0;

    void Update() override;

private:
    void GrantAbilities();
    void FillCubes();
    void FillBullets();
    void FillEffects(float dt);

    engine::Random random_{2026};
    float effectCredit_[16] = {};
};

}  // namespace qs::bench
