#pragma once

#include <vector>

#include "battle/bosses/BossEnemyController.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace qs {

// The golden boss of the extra gold wave. It cannot die: every hit knocks out one coin (and, at
// 0.5 %, a gear) for ExtraGoldMode, every 18 % of its hit points it releases two cubes, and at 0
// hit points it is whole again. It drifts along a diagonal bouncing off the walls; touching the
// tank stops it for 1 s (the tank pays in time, not hit points). At the end of the wave the
// remembered coin and gear effects fly into the tank (AbsorbGold).
class ExtraGoldBossController : public BossEnemyController {
public:
    static constexpr float kGearChance = 0.005f;
    static constexpr float kReleaseStep = 0.18f;  // of maxHp
    static constexpr float kAbsorbSpeed = 30.0f;  // units per second the coins fly to the tank

    // Coin and gear effects knocked out in this wave, each remembered once (the effect sets are
    // reused in turn, so at most 100 coins and 10 gears fly however many hits there were).
    std::vector<engine::GameObject*> goldPopFxList;
    std::vector<engine::GameObject*> gearFxList;
    engine::AudioSource* gearGetSfx = nullptr;
    // A ding per coin knocked out and per coin caught by the tank; each at most once per
    // kCoinSfxInterval, as bullets hit many times a second (may be null).
    engine::AudioSource* coinPopSfx = nullptr;
    engine::AudioSource* coinCollectSfx = nullptr;
    static constexpr double kCoinSfxInterval = 0.05;  // s of game time
    int gearsArrived = 0;  // gears that reached the tank in the payout animation

    void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                      const glm::vec3& direction, float speed, bool isSummonFx) override;
    void AddHp(float value, bool isFlicking, const glm::vec3& attackDir) override;
    void OnCollisionToTank(const glm::vec3& dir) override;
    void ReturnEnemy() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Time out: the debris explosion at the boss and the boss death sound 0.3 s later.
    void FinishExtraGoldWave();
    // The payout animation: the remembered coins and gears fly into the tank.
    void AbsorbGold();

private:
    // Plays `sfx` unless it played less than kCoinSfxInterval ago (`last` is its last start).
    void PlayCoinSfx(engine::AudioSource* sfx, double& last);
    double lastCoinPopSfx = -1.0;
    double lastCoinCollectSfx = -1.0;
};

}  // namespace qs
