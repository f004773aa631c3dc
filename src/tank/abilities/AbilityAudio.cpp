/*
 * Gives each of the abilities' sound sources its clip by asset name. It only fills the sources in
 * place, so pointers taken to them earlier stay valid, and a new source needs its own line here.
 */
#include "tank/abilities/AbilityAudio.h"

#include "engine/audio/AudioClip.h"

namespace qs {

void AbilityAudio::LoadClips() {
    auto load = [](engine::AudioSource& source, const char* name) { source.clip = engine::AudioClip::Load(name); };
    load(mineLandingSfx, "audio/mine_land");
    load(shurikenHitSfx, "audio/shuriken_hit");
    load(minigunFireSfx, "audio/minigun");
    load(radiationFireSfx, "audio/radiation_shot");
    load(turretFireSfx, "audio/turret_shot");
    load(fireStormSfx, "audio/fire_storm");
    load(icicleSfx, "audio/icicle");
    load(thunderStormSfx, "audio/thunder");
    load(shieldBreakSfx, "audio/shield_break");
    load(shieldRegenSfx, "audio/shield_regen");
    load(lightningShieldSfx, "audio/lightning_zap");
}

}  // namespace qs
