#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

namespace qs {

// The abilities' sound sources and their clips, on one scene object (the armory's); the ability
// objects hold pointers to these, so this lives as long as the scene.
class AbilityAudio : public engine::Behaviour {
public:
    engine::AudioSource mineLandingSfx;
    engine::AudioSource shurikenHitSfx;
    engine::AudioSource minigunFireSfx;
    engine::AudioSource radiationFireSfx;
    engine::AudioSource turretFireSfx;
    engine::AudioSource fireStormSfx;
    engine::AudioSource icicleSfx;
    engine::AudioSource thunderStormSfx;
    engine::AudioSource shieldBreakSfx;
    engine::AudioSource shieldRegenSfx;
    engine::AudioSource lightningShieldSfx;

    // Loads every clip (a missing clip leaves its source silent).
    void LoadClips();
};

}  // namespace qs
