/*
 * Runs a boss that alternates between a cooldown and a volley of cubes shot at the tank.
 * SetEnemyInfo schedules the first volley with a timed Invoke; Update counts down to the later
 * ones, and both paths go through StartVolley, which launches VolleyRoutine. isAttack and
 * volleysStarted together tell pending, firing and cooling down apart, and TimeToNextVolley turns
 * them into the time that drives the wind-up. Death and ReturnEnemy both cancel the timer and the
 * routine.
 */
#include "battle/bosses/CubeShooterBossController.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "battle/EnemyManager.h"
#include "battle/bosses/BossConfig.h"
#include "core/UserConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/TankController.h"

namespace qs {

namespace {

constexpr int kShotTier = 2;

}  // namespace

void CubeShooterBossController::OnCloned(const engine::CloneMap& map) {
    EnemyController::OnCloned(map);
    muzzleGlow = map.Remap(muzzleGlow);
    chargeSfx = map.Remap(chargeSfx);
    shotSfx = map.Remap(shotSfx);
}

void CubeShooterBossController::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                             const glm::vec3& startPos, const glm::vec3& dir, float speed,
                                             bool isSummonFx) {
    (void)tierValue;
    (void)dir;
    (void)isSummonFx;
    // Clear timers and routines from an earlier arrival first, or an old volley could fire into
    // the new one.
    CancelInvoke();
    StopAllRoutines();
    ArriveAsBoss(splitPer, stageMaxHpValue, hpValue, startPos, speed);
    direction = RandomDiagonal();
    currentAttackCoolTime = BossConfig::shoot_shootTime;
    // isAttack true with volleysStarted at 0 means the first volley is pending; it keeps Update
    // from running the cooldown alongside the Invoke.
    isAttack = true;
    volleysStarted = 0;
    shotsFired = 0;
    sinceArrival = 0.0f;
    chargeSoundPlayed = false;
    ShowWindUp(0.0f);
    Invoke([this] { AttackFirstTime(); }, kFirstAttackDelay);
}

void CubeShooterBossController::AttackFirstTime() {
    if (!gameObject().activeInHierarchy()) return;
    StartVolley();
}

void CubeShooterBossController::StartVolley() {
    ++volleysStarted;
    isAttack = true;
    chargeSoundPlayed = false;
    StartRoutine(VolleyRoutine(), "CubeShooterVolley");
}

engine::Routine CubeShooterBossController::VolleyRoutine() {
    for (int i = 0; i < BossConfig::shoot_num; ++i) {
        const TankController* tank = TankController::Instance;
        const glm::vec3 at = transform().position();
        // The tank's position is read again for each shot, so a moving tank is followed within one
        // volley.
        const glm::vec3 d = tank ? UnitOrZero(tank->CurrentPosition - at) : glm::vec3(0.0f);
        if (EnemyManager* enemies = EnemyManager::Instance)
            enemies->CreateMonster(splitPercentage, stageMaxHp, kShotTier, at + d, d, Config().bossMoveSpeedS, false);
        ++shotsFired;
        if (shotSfx) shotSfx->Play();
        co_await engine::WaitSeconds(BossConfig::shoot_attackSpeed);
    }
    // Reached only after the wait that follows the last shot, so the cooldown starts one shot
    // interval after that shot.
    isAttack = false;
}

float CubeShooterBossController::TimeToNextVolley() const {
    if (!isAttack) return std::max(currentAttackCoolTime, 0.0f);
    if (volleysStarted == 0) return std::max(kFirstAttackDelay - sinceArrival, 0.0f);
    return 0.0f;
}

void CubeShooterBossController::ShowWindUp(float level) {
    windUp = level;
    if (muzzleGlow) muzzleGlow->SetLocalScale(glm::vec3(0.12f + 0.3f * level));
}

void CubeShooterBossController::Update() {
    BossEnemyController::Update();
    const float dt = world().time().deltaTime;
    // Advanced before the IsEnabled check, so the first countdown keeps running while the boss is
    // disabled; the later cooldown does not.
    sinceArrival += dt;
    if (!IsEnabled) return;
    if (const TankController* tank = TankController::Instance) FaceTowards(tank->CurrentPosition - currentPosition, dt);
    if (!isAttack) {
        currentAttackCoolTime -= dt;
        if (currentAttackCoolTime < 0.0f) {
            invincibilityTime = kReleaseInvincibility;
            // Refilled now but left untouched until the routine clears isAttack.
            currentAttackCoolTime = BossConfig::shoot_shootTime;
            StartVolley();
        }
    }
    // The wind-up: the last kWindUp seconds before a volley (a volley in flight keeps it full).
    const bool firing = isAttack && volleysStarted > 0;
    const float until = TimeToNextVolley();
    // With 0.4 s left, 1 - 0.4 / 0.8 gives level 0.5 and a muzzle scale of 0.27; with 2 s left the
    // result is negative and clamps to 0.
    const float level = firing ? 1.0f : std::clamp(1.0f - until / kWindUp, 0.0f, 1.0f);
    if (level > 0.0f && !firing && !chargeSoundPlayed) {
        chargeSoundPlayed = true;
        if (chargeSfx) chargeSfx->Play();
    }
    ShowWindUp(level);
}

void CubeShooterBossController::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    (void)attackDir;
    if (!ApplyBossDamage(value)) return;
    if (isFlicking) HitFlicking();
    if (hp <= 0.0f) {
        // Stop the pending or running volley before dying, so that no more cubes are fired.
        CancelInvoke();
        StopAllRoutines();
        Die(2.0f);
    }
}

void CubeShooterBossController::OnCollisionToTank(const glm::vec3& dir) {
    (void)dir;
    currentMoveSpeed = 0.0f;
    SetParalyze(kContactStun);
}

void CubeShooterBossController::ReturnEnemy() {
    CancelInvoke();
    StopAllRoutines();
    ShowWindUp(0.0f);
    if (chargeSfx) chargeSfx->Stop();
    BossEnemyController::ReturnEnemy();
}

}  // namespace qs
