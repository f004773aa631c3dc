#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class World;
}

namespace qs {

// The sound sources of the tank types' own weapons, on one scene object that lives as long as
// the scene; the weapons and shots hold pointers to them (set when they are built).
class UniqueShotAudio : public engine::Behaviour {
public:
    engine::AudioSource plasmaShot, plasmaBurst;
    engine::AudioSource missileLaunch, missileExplosion;
    engine::AudioSource teslaArc, subTeslaArc;
    engine::AudioSource photonLaser, subPhotonLaser, scavengerShot;
    engine::AudioSource shockWave;
    engine::AudioSource bombardShotA, bombardShotB, bombardHit;
    engine::AudioSource cannonFire0, cannonFire1, cannonFire2, cannonHit;
    engine::AudioSource blazeIgnite, frostChime;

    // Creates the object and loads the clips (a missing clip leaves its source silent).
    static UniqueShotAudio* Build(engine::World& world);
};

}  // namespace qs
