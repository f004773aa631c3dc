/*
 * Tops up a running boss fight once a frame. Update is the gate: it returns until the singletons
 * exist and the fight is on, and the helpers it calls then dereference those singletons without
 * testing them again. Cubes and bullets are filled by counting what is alive and creating the
 * shortfall, while effects are paced by time through the credit in effectCredit_. Positions and
 * angles are drawn from the one random_ member, so reordering the fill steps changes the numbers
 * each step gets.
 */
#include "HeavySceneFiller.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/InGameManager.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/ArmoryController.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"

namespace qs::bench {

void HeavySceneFiller::Update() {
    InGameManager* game = InGameManager::Instance;
    TankController* tank = TankController::Instance;
    if (!game || !tank || !tank->weapon || !EnemyManager::Instance || !ArmoryController::Instance ||
        !FxManager::Instance)
        return;
    // Only while the boss wave is fought: the lobby and the ability choice stay as they are.
    if (game->WaveIndex != InGameManager::kBossWave || !tank->weapon->IsFireEnabled || tank->IsDie) return;
    // filledFrames rises only at the end of a filled frame, so a frame that returned early does
    // not use up the one grant.
    if (filledFrames == 0) GrantAbilities();
    tank->CurrentHp = tank->MaxHp;
    for (EnemyController* enemy : EnemyManager::Instance->EnemyList())
        if (enemy->Tier() == NConstants::bossTier) enemy->hp = enemy->maxHp;
    FillCubes();
    FillBullets();
    FillEffects(world().time().deltaTime);
    ++filledFrames;
}

void HeavySceneFiller::GrantAbilities() {
    using A = UserConfig::AbilityType;
    // The ones that add the most objects, effects and shots; the choice's own pick counts too.
    static constexpr A kHeavy[] = {A::MinigunDrone, A::RevolveShuriken, A::GuardianTurret, A::FlameNova,
                                   A::ThunderStorm, A::LightningShield, A::Icicle, A::Mine};
    TankController& tank = *TankController::Instance;
    // Recounts the flags on each call, so abilities already chosen take places: with six set on
    // entry, the loop below grants nothing.
    auto held = [&tank] {
        int n = 0;
        for (bool chosen : tank.isAbilitySelect) n += chosen ? 1 : 0;
        return n;
    };
    // The order of kHeavy is the priority. A type already held is passed over and the next one is
    // tried.
    for (A type : kHeavy) {
        if (held() >= kAbilityCount) break;
        if (!tank.isAbilitySelect[static_cast<std::size_t>(type)]) tank.AddAbility(type);
    }
}

void HeavySceneFiller::FillCubes() {
    EnemyManager& enemies = *EnemyManager::Instance;
    int cubes = 0;
    // The boss takes no place in the count, so the target is met by cubes alone.
    for (const EnemyController* enemy : enemies.EnemyList())
        if (enemy->Tier() != NConstants::bossTier) ++cubes;
    const InGameManager& game = *InGameManager::Instance;
    const UserConfig* config = UserConfig::Instance();
    const float speed = config ? config->GetCubeMoveSpeed(game.StageIndex, 9) : 3.0f;
    const float hp = enemies.stageMaxHp;
    for (; cubes < EnemyManager::kInitialPoolSize; ++cubes) {
        // The map sizes serve as half extents, less a margin of 2: a MapWidth of 13 puts x between
        // -11 and 11.
        const glm::vec3 at{random_.Range(-game.MapWidth + 2.0f, game.MapWidth - 2.0f), 0.0f,
                           random_.Range(-game.MapHeight + 2.0f, game.MapHeight - 2.0f)};
        const float angle = random_.Range(0.0f, 6.2831853f);
        enemies.CreateMonster(1.0f, hp, 1, at, glm::vec3(std::cos(angle), 0.0f, std::sin(angle)), speed, false);
    }
}

void HeavySceneFiller::FillBullets() {
    ArmoryController& armory = *ArmoryController::Instance;
    TankWeaponController& weapon = *TankController::Instance->weapon;
    const glm::vec3 from = weapon.transform().position();
    // n counts up by itself instead of reading the list again, so the loop is bounded by the
    // shortfall found on entry. A failed CreateBullet ends this frame's fill, and the next frame
    // tries again.
    for (auto n = armory.bulletList.size(); n < static_cast<std::size_t>(ArmoryController::kWarmBulletCount); ++n) {
        const float yaw = random_.Range(0.0f, 6.2831853f);
        if (!weapon.CreateBullet(from, glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)), weapon.Damage, 0)) break;
    }
}

void HeavySceneFiller::FillEffects(float dt) {
    FxManager& fx = *FxManager::Instance;
    const InGameManager& game = *InGameManager::Instance;
    for (int set = 0; set < FxManager::kSetCount; ++set) {
        // Every element of the set restarted once per period.
        effectCredit_[set] += static_cast<float>(FxManager::kSetSizes[set]) * dt / kEffectPeriod;
        // Whole credits are spent and the fraction carries over. A set of 8 at 0.016 s a frame
        // gains 0.32, so it first plays on the fourth frame (1.28) and keeps 0.28.
        for (; effectCredit_[set] >= 1.0f; effectCredit_[set] -= 1.0f) {
            const glm::vec3 at{random_.Range(-game.MapWidth, game.MapWidth), 0.0f,
                               random_.Range(-game.MapHeight, game.MapHeight)};
            // The loop index is used as the enum value, so kSetSizes must follow the order of
            // FxSet. A new set needs its own case, or its credit is spent with nothing played.
            switch (static_cast<FxManager::FxSet>(set)) {
                case FxManager::FxSet::Hit: fx.PlayHitFx(at); break;
                case FxManager::FxSet::Critical: fx.PlayCriticalFx(at); break;
                case FxManager::FxSet::HitToWall: fx.PlayHitToWallFx(at); break;
                case FxManager::FxSet::EnemyExplosion: fx.PlayEnemyExplosionFx(at); break;
                case FxManager::FxSet::EnemySplit: fx.PlayEnemySplitFx(at); break;
                case FxManager::FxSet::Summon: fx.PlaySummonFx(at, 1.0f); break;
                case FxManager::FxSet::MineExplosion: fx.PlayTNT_ExplosionFx(at); break;
                case FxManager::FxSet::ShurikenHit: fx.PlayShurikenHitFx(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); break;
                case FxManager::FxSet::BossExplosion: fx.PlayBossExplosionFx(at, 1.0f); break;
                case FxManager::FxSet::MeteorIndicator: fx.PlayMeteorIndicatorFx(at); break;
                case FxManager::FxSet::CoinPop: fx.PlayGoldPopFx(at); break;
                case FxManager::FxSet::Gear: fx.PlayGearPopFx(at); break;
                case FxManager::FxSet::Count: break;
            }
        }
    }
}

}  // namespace qs::bench
