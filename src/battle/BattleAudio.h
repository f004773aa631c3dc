#pragma once

#include "battle/InGameGiftController.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class World;
}

namespace qs {

class EnemyManager;
class FxManager;

// The battlefield's sound sources and their clips, on one scene object: the cubes' death and
// split sounds, the boss death sound, the tank's explosion and repair, the Dash boss's aim and
// impact, the Laser boss's charge and beam, the
// CubeShooter's wind-up and shots, the falling blocks' warning and landing, the Absorb boss's
// call and heal, the Snake's bite, the extra gold wave's coins and gears, the gift box
// pick-up, and the three music tracks. The behaviours that play them hold pointers to these sources (set by Build), so
// the object must live as long as the scene; it does.
class BattleAudio : public engine::Behaviour {
public:
    engine::AudioSource deathSfx;
    engine::AudioSource splitSfx;
    engine::AudioSource bossDeathSfx;
    engine::AudioSource tankExplosionSfx;
    engine::AudioSource tankRepairSfx;
    engine::AudioSource tntExplosionSfx;
    engine::AudioSource dashAimSfx;
    engine::AudioSource dashImpactSfx;
    engine::AudioSource laserSfx;        // the charge under the warning line
    engine::AudioSource laserAttackSfx;  // the burning beam
    engine::AudioSource shooterChargeSfx;  // the CubeShooter's wind-up
    engine::AudioSource shooterShotSfx;    // one cube fired
    engine::AudioSource meteorWarningSfx;  // a block called down
    engine::AudioSource meteorLandSfx;     // a block lands
    engine::AudioSource absorbSummonSfx;   // the Absorb boss calls its children
    engine::AudioSource absorbHealSfx;     // a child reaches it
    engine::AudioSource snakeEatSfx;       // the Snake eats its food
    engine::AudioSource coinPopSfx;
    engine::AudioSource coinCollectSfx;
    engine::AudioSource gearGetSfx;
    engine::AudioSource giftGetSfx;
    engine::AudioSource hitSfx;      // a bullet hits an enemy
    engine::AudioSource summonSfx;   // cubes are summoned onto the field
    engine::AudioSource tankHitSfx;  // an enemy hits the tank
    engine::AudioSource fireSfx;     // the main gun
    // Looping music: lobby, battle, boss (the battle flow registers and switches them).
    engine::AudioSource mainBgm;
    engine::AudioSource battleBgm;
    engine::AudioSource bossBgm;

    // Creates the object, loads the clips (a missing clip leaves its source silent) and hands
    // the sources to the enemy registry, the effect sets and the boss objects already made
    // (BossTemplateBuilder first). fx may be null.
    static BattleAudio* Build(engine::World& world, EnemyManager& enemies, FxManager* fx);
    // The gift box's pick-up sound (the box is made after the sounds).
    void Wire(InGameGiftController& gift) { gift.getSfx = &giftGetSfx; }
};

}  // namespace qs
