/*
 * Sets up a boss that chases the tank, leaving arrival, damage and cube release to the base class
 * and adding its own speed rule, release step and contact stop.
 */
#include "battle/bosses/BossController.h"

#include <algorithm>

#include "battle/InGameManager.h"
#include "battle/bosses/BossConfig.h"
#include "core/UserConfig.h"

namespace qs {

float BossController::ChaseSpeed(float s, int stage) { return std::min(s, s - 0.1f * static_cast<float>(9 - stage)); }

void BossController::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                  const glm::vec3& startPos, const glm::vec3& dir, float speed, bool isSummonFx) {
    (void)tierValue;
    (void)dir;
    (void)isSummonFx;
    const int stage = InGameManager::Instance ? InGameManager::Instance->StageIndex : 1;
    ArriveAsBoss(splitPer, stageMaxHpValue, hpValue, startPos, ChaseSpeed(speed, stage));
    // Must follow ArriveAsBoss, which resets chasingType to Direction with a zero direction; set
    // earlier, the chase would be lost.
    chasingType = ChasingType::Chasing;
    facesDirection = true;
}

void BossController::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    if (!ApplyBossDamage(value)) return;
    if (isFlicking) HitFlicking();
    // Runs before the death check, so a killing hit can still release cubes.
    ReleaseCubesIfDue(attackDir, BossConfig::chase_childSummonHpPer, 3, UserConfig::cubeMaxTier);
    if (hp <= 0.0f) Die(2.0f);
}

void BossController::OnCollisionToTank(const glm::vec3& dir) {
    (void)dir;
    currentMoveSpeed = 0.0f;
    HitFlicking();
    SetParalyze(kContactStun);
}

}  // namespace qs
