#pragma once

#include "battle/bosses/BossEnemyController.h"
#include "engine/runtime/Routine.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace qs {

// The CubeShooter: drifts along a diagonal bouncing off the walls with its cannon turned to
// the tank. 4.5 s after its arrival, and then 3 s after the end of each volley, it fires four
// cubes of tier 2 at the tank, 0.5 s apart, each aimed at where the tank is at that shot. The
// shot cubes carry the wave's full reference hit points and are ordinary wave cubes. Before a
// volley its muzzle swells and glows while a charging sound rises (the wind-up). Damage never
// releases cubes; touching the tank stops it for 1 s.
class CubeShooterBossController : public BossEnemyController {
public:
    static constexpr float kFirstAttackDelay = 4.5f;  // s after the arrival
    static constexpr float kWindUp = 0.8f;            // s of warning before a volley

    float currentAttackCoolTime = 0.0f;  // s until the next volley
    bool isAttack = false;               // a volley is running or pending
    int volleysStarted = 0;              // since the arrival
    int shotsFired = 0;                  // since the arrival
    float windUp = 0.0f;                 // 0..1, how far the wind-up has come (0 when idle)

    engine::Transform* muzzleGlow = nullptr;  // scaled by the wind-up (may be null)
    engine::AudioSource* chargeSfx = nullptr;
    engine::AudioSource* shotSfx = nullptr;

    void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                      const glm::vec3& direction, float speed, bool isSummonFx) override;
    void AddHp(float value, bool isFlicking, const glm::vec3& attackDir) override;
    void OnCollisionToTank(const glm::vec3& dir) override;
    void ReturnEnemy() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;

    // The first volley, if the boss is still on the field.
    void AttackFirstTime();
    // Seconds until the next volley's first shot (0 while one runs).
    float TimeToNextVolley() const;

private:
    engine::Routine VolleyRoutine();
    void StartVolley();
    void ShowWindUp(float level);
    float sinceArrival = 0.0f;
    bool chargeSoundPlayed = false;
};

}  // namespace qs
