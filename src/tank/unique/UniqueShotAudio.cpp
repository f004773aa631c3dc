/*
 * Creates one scene object carrying the component and fills each of its audio sources with a clip
 * before handing back the pointer. All sources are set up through the same helper, which sets the
 * clip and the loop flag and starts nothing.
 */
#include "tank/unique/UniqueShotAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

namespace {
void Load(engine::AudioSource& source, const char* name, bool loop = false) {
    source.clip = engine::AudioClip::Load(name);
    source.loop = loop;
}
}  // namespace

UniqueShotAudio* UniqueShotAudio::Build(engine::World& world) {
    auto* a = world.CreateObject("UniqueShotAudio")->AddComponent<UniqueShotAudio>();
    Load(a->plasmaShot, "audio/plasma_shot");
    Load(a->plasmaBurst, "audio/plasma_burst");
    Load(a->missileLaunch, "audio/missile_launch");
    Load(a->missileExplosion, "audio/missile_explosion");
    // The two arc sources are the ones that loop, so whoever starts them must also stop them.
    Load(a->teslaArc, "audio/tesla_arc", true);
    Load(a->subTeslaArc, "audio/tesla_arc", true);
    Load(a->photonLaser, "audio/photon_laser");
    Load(a->subPhotonLaser, "audio/photon_laser");
    Load(a->scavengerShot, "audio/scavenger_shot");
    Load(a->shockWave, "audio/shock_wave");
    Load(a->bombardShotA, "audio/bombard_shot_a");
    Load(a->bombardShotB, "audio/bombard_shot_b");
    Load(a->bombardHit, "audio/bombard_hit");
    // Three sources share one clip name, so a shot on one does not need another's source.
    Load(a->cannonFire0, "audio/cannon_fire");
    Load(a->cannonFire1, "audio/cannon_fire");
    Load(a->cannonFire2, "audio/cannon_fire");
    Load(a->cannonHit, "audio/cannon_hit");
    Load(a->blazeIgnite, "audio/blaze_ignite");
    Load(a->frostChime, "audio/frost_chime");
    return a;
}

}  // namespace qs
