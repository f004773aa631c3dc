/*
 * Turns hits on a boss into coins and gears and refills its hit points instead of letting it die.
 * Each accepted hit adds to the purse in ExtraGoldMode and remembers the effect object that showed
 * it. Those two lists outlive the boss's return: ReturnEnemy hides the objects but keeps the
 * entries, AbsorbGold shows them again and flies them to the tank, and the next SetEnemyInfo
 * empties the lists. The animation is separate from the payment, which ExtraGoldMode makes from
 * its own counters.
 */
#include "battle/bosses/ExtraGoldBossController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/bosses/ExtraGoldMode.h"
#include "core/UserConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tank/TankController.h"

namespace qs {

namespace {

// Skips null and objects already listed. The effect objects are reused, and a duplicate entry
// would start two flights for one object.
void Remember(std::vector<engine::GameObject*>& list, engine::GameObject* object) {
    if (object && std::find(list.begin(), list.end(), object) == list.end()) list.push_back(object);
}

// Restarts an effect object: its particle systems play on activation.
void Replay(engine::GameObject& object) {
    // Switching on an object that is already active would change nothing, so it goes off first.
    object.SetActive(false);
    object.SetActive(true);
}

}  // namespace

void ExtraGoldBossController::OnCloned(const engine::CloneMap& map) {
    EnemyController::OnCloned(map);
    gearGetSfx = map.Remap(gearGetSfx);
    coinPopSfx = map.Remap(coinPopSfx);
    coinCollectSfx = map.Remap(coinCollectSfx);
}

void ExtraGoldBossController::PlayCoinSfx(engine::AudioSource* sfx, double& last) {
    if (!sfx) return;
    const double now = world().time().time;
    // A negative `last` means not played yet. A refused call leaves `last` alone, so a steady
    // stream of hits still sounds: after a start at 2.00 s a call at 2.03 s is dropped and one at
    // 2.06 s plays.
    if (last >= 0.0 && now - last < kCoinSfxInterval) return;
    last = now;
    sfx->Play();
}

void ExtraGoldBossController::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                           const glm::vec3& startPos, const glm::vec3& dir, float speed,
                                           bool isSummonFx) {
    (void)tierValue;
    (void)dir;
    (void)isSummonFx;
    goldPopFxList.clear();
    gearFxList.clear();
    gearsArrived = 0;
    // Back to "not played yet", so the first coin of the wave is heard whatever the time of the
    // last one.
    lastCoinPopSfx = lastCoinCollectSfx = -1.0;
    ArriveAsBoss(splitPer, stageMaxHpValue, hpValue, startPos, speed);
    direction = RandomDiagonal();
    // Set after ArriveAsBoss, so the golden look replaces any colours the arrival applied.
    baseColor = glm::vec4(1.0f);
    baseEmission = glm::vec4(0.4f, 0.35f, 0.0f, 1.0f);
    ApplyColors(baseColor, baseEmission);
}

void ExtraGoldBossController::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    if (!ApplyBossDamage(value)) return;
    engine::Random& random = world().random();
    // A uniform point inside the unit circle: where the coin shows, from the presentation stream.
    engine::Random& looks = world().presentationRandom();
    const float angle = looks.Range(0.0f, 6.2831853f);
    // The square root spreads the points evenly over the area: a draw of 0.25 gives radius 0.5,
    // and a quarter of the circle's area lies within it. A plain draw would crowd the coins at the
    // centre.
    const float radius = std::sqrt(looks.Value());
    const glm::vec3 at = currentPosition + glm::vec3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
    FxManager* fx = FxManager::Instance;
    if (fx) Remember(goldPopFxList, fx->PlayGoldPopFx(at));
    // The purse counts every accepted hit, even if no effect could be shown, so it can run far
    // ahead of the number of remembered coins.
    if (ExtraGoldMode::Instance) ExtraGoldMode::Instance->AddExtraGold();
    PlayCoinSfx(coinPopSfx, lastCoinPopSfx);
    // On average one hit in 200. This roll uses the game's own random stream, so the draws for the
    // coin's position do not shift it.
    if (random.Value() < kGearChance) {
        if (ExtraGoldMode::Instance) ExtraGoldMode::Instance->AddExtraGear();
        if (fx) Remember(gearFxList, fx->PlayGearPopFx(at));
    }
    if (isFlicking) HitFlicking();
    // Must come before the refill below, so that it sees the hit points this hit left.
    ReleaseCubesIfDue(attackDir, kReleaseStep, 3, UserConfig::cubeMaxTier);
    if (hp <= 0.0f) hp = summonHp = maxHp;  // it never dies; the number shows the last hit
}

void ExtraGoldBossController::OnCollisionToTank(const glm::vec3& dir) {
    (void)dir;
    currentMoveSpeed = 0.0f;
    HitFlicking();
    SetParalyze(kContactStun);
}

void ExtraGoldBossController::ReturnEnemy() {
    // Only hidden, not forgotten: AbsorbGold may run after the boss has been returned and needs
    // the entries.
    for (engine::GameObject* coin : goldPopFxList) coin->SetActive(false);
    for (engine::GameObject* gear : gearFxList) gear->SetActive(false);
    BossEnemyController::ReturnEnemy();
}

// Plays the effects only; it neither returns the boss nor pays anything.
void ExtraGoldBossController::FinishExtraGoldWave() {
    if (FxManager::Instance) FxManager::Instance->PlayBossExplosionFx(currentPosition, 2.0f);
    if (EnemyManager::Instance) EnemyManager::Instance->PlayBossDeathSfx();
}

void ExtraGoldBossController::AbsorbGold() {
    TankController* tank = TankController::Instance;
    if (!tank) return;
    engine::TweenRunner& tweens = world().tweens();
    engine::Transform& target = tank->transform();
    const auto flyTime = [&](engine::GameObject& o) {
        // Fixed from the distance at the start: 15 units take 0.5 s. With the InQuad ease 30 units
        // per second is the average, as the flight starts slowly and ends faster.
        return glm::length(target.position() - o.transform().position()) / kAbsorbSpeed;
    };
    for (engine::GameObject* coin : goldPopFxList) {
        coin->SetActive(true);
        // The callbacks hold `this`, so the boss object must still exist when the flights end,
        // even if it is inactive by then.
        tweens.MoveTo(coin->transform(), target, flyTime(*coin)).SetEase(engine::Ease::InQuad).OnComplete([this, coin] {
            PlayCoinSfx(coinCollectSfx, lastCoinCollectSfx);
            // The coin's own sparkle has burnt out by now; the "Pop" burst marks the catch.
            if (engine::Transform* pop = coin->transform().Find("Pop"))
                Replay(pop->gameObject());
            else
                coin->SetActive(false);
        });
    }
    for (engine::GameObject* gear : gearFxList) {
        gear->SetActive(true);
        tweens.MoveTo(gear->transform(), target, flyTime(*gear)).SetEase(engine::Ease::InQuad).OnComplete([this, gear] {
            gear->SetActive(false);
            // Counts arrivals of distinct effect objects, so it can be lower than the number of
            // gears paid.
            ++gearsArrived;
            if (gearGetSfx) gearGetSfx->Play();
        });
    }
}

}  // namespace qs
