/*
 * Creates one scene object holding the battle's audio sources, loads a clip into each and hands
 * out pointers to them. The enemy registry gets its sources directly, the effect manager gets them
 * if there is one, and the boss controllers are found through the registry's boss slots. Those
 * slots must therefore be filled before Build runs. The receivers keep addresses of fields inside
 * this component, so it has to outlive their use of them.
 */
#include "battle/BattleAudio.h"

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/bosses/AbsorbBossController.h"
#include "battle/bosses/CubeShooterBossController.h"
#include "battle/bosses/DashBossController.h"
#include "battle/bosses/DropTheCubeBossController.h"
#include "battle/bosses/ExtraGoldBossController.h"
#include "battle/bosses/LaserBossController.h"
#include "battle/bosses/SnakeBossController.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

namespace {

// Turns a boss kind into its concrete controller by using the enum value as a slot index. The
// result is null for an empty slot, which lets Build skip that boss.
template <class T>
T* BossOf(EnemyManager& enemies, EnemyManager::BossType kind) {
    EnemyController* boss = enemies.enemyBoss[static_cast<int>(kind)];
    return boss ? boss->gameObject().GetComponent<T>() : nullptr;
}

// Sets the loop flag even for one-shot sounds; the three music tracks are the calls that pass
// true.
void Load(engine::AudioSource& source, const char* name, bool loop = false) {
    source.clip = engine::AudioClip::Load(name);
    source.loop = loop;
}

}  // namespace

BattleAudio* BattleAudio::Build(engine::World& world, EnemyManager& enemies, FxManager* fx) {
    auto* audio = world.CreateObject("BattleAudio")->AddComponent<BattleAudio>();
    Load(audio->deathSfx, "audio/cube_death");
    Load(audio->splitSfx, "audio/split");
    Load(audio->bossDeathSfx, "audio/boss_death");
    Load(audio->tankExplosionSfx, "audio/explosion");
    Load(audio->tankRepairSfx, "audio/tank_repair");
    // The same clip as the tank explosion, but on its own source, so the two can be set up and
    // played separately.
    Load(audio->tntExplosionSfx, "audio/explosion");
    Load(audio->dashAimSfx, "audio/dash_aim");
    Load(audio->dashImpactSfx, "audio/dash_impact");
    Load(audio->laserSfx, "audio/laser_charge");
    Load(audio->laserAttackSfx, "audio/laser_beam");
    Load(audio->shooterChargeSfx, "audio/shooter_charge");
    Load(audio->shooterShotSfx, "audio/shooter_shot");
    Load(audio->meteorWarningSfx, "audio/meteor_warning");
    Load(audio->meteorLandSfx, "audio/meteor_land");
    Load(audio->absorbSummonSfx, "audio/absorb_summon");
    Load(audio->absorbHealSfx, "audio/absorb_heal");
    Load(audio->snakeEatSfx, "audio/snake_eat");
    Load(audio->coinPopSfx, "audio/coin_pop");
    Load(audio->coinCollectSfx, "audio/coin_collect");
    Load(audio->gearGetSfx, "audio/gear_get");
    Load(audio->giftGetSfx, "audio/gift_get");
    Load(audio->hitSfx, "audio/hit");
    Load(audio->summonSfx, "audio/summon");
    Load(audio->tankHitSfx, "audio/tank_hit");
    Load(audio->fireSfx, "audio/fire");
    Load(audio->mainBgm, "audio/lobby", true);
    Load(audio->battleBgm, "audio/battle", true);
    Load(audio->bossBgm, "audio/boss", true);

    // These are addresses of members, not copies: a later change to a source here is seen by
    // whoever plays it.
    enemies.deathSfx = &audio->deathSfx;
    enemies.hitSfx = &audio->hitSfx;
    enemies.summonSfx = &audio->summonSfx;
    enemies.splitSfx = &audio->splitSfx;
    enemies.bossDeathSfx = &audio->bossDeathSfx;
    if (fx) {
        fx->tankExplosionSfx = &audio->tankExplosionSfx;
        fx->tankRepairSfx = &audio->tankRepairSfx;
        fx->tntExplosionSfx = &audio->tntExplosionSfx;
    }
    using Kind = EnemyManager::BossType;
    // For this and the following bosses, an empty slot means the pointers are not set. A boss
    // registered after this call would get no sounds from here.
    if (auto* dash = BossOf<DashBossController>(enemies, Kind::Dash)) {
        dash->aimSfx = &audio->dashAimSfx;
        dash->impactSfx = &audio->dashImpactSfx;
    }
    if (auto* laser = BossOf<LaserBossController>(enemies, Kind::Laser)) {
        laser->laserSfx = &audio->laserSfx;
        laser->laserAttackSfx = &audio->laserAttackSfx;
    }
    if (auto* shooter = BossOf<CubeShooterBossController>(enemies, Kind::CubeShooter)) {
        shooter->chargeSfx = &audio->shooterChargeSfx;
        shooter->shotSfx = &audio->shooterShotSfx;
    }
    if (auto* drop = BossOf<DropTheCubeBossController>(enemies, Kind::DropTheCube)) {
        drop->dropIndicateSfx = &audio->meteorWarningSfx;
        drop->dropSfx = &audio->meteorLandSfx;
    }
    if (auto* absorb = BossOf<AbsorbBossController>(enemies, Kind::Absorb)) {
        absorb->summonSfx = &audio->absorbSummonSfx;
        absorb->absorbSfx = &audio->absorbHealSfx;
    }
    if (auto* snake = BossOf<SnakeBossController>(enemies, Kind::Snake)) snake->eatSfx = &audio->snakeEatSfx;
    if (auto* gold = BossOf<ExtraGoldBossController>(enemies, Kind::ExtraGold)) {
        gold->coinPopSfx = &audio->coinPopSfx;
        gold->coinCollectSfx = &audio->coinCollectSfx;
        gold->gearGetSfx = &audio->gearGetSfx;
    }
    // The gift, tank hit, gun and music sources have not been handed to anyone at this point; the
    // gift's goes out through Wire, once the box exists.
    return audio;
}

}  // namespace qs
