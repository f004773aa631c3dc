/*
 * Turns lost hit points into size and speed. AddHp expresses the total damage as a percentage and
 * computes side and speed afresh from it, so both depend on the hit points left and not on the
 * number of hits. SetEnemyInfo has to run first, because it stores the start speed that the
 * slowing counts from.
 */
#include "battle/bosses/TinyBossController.h"

#include <algorithm>

#include "battle/bosses/BossConfig.h"
#include "core/UserConfig.h"
#include "shell/MobileSocialPlatformManager.h"

namespace qs {

// With 5 of 8 hit points left the loss is 37.5 %, which gives 37.
int TinyBossController::DamagePercent(float hpValue, float maxHpValue) {
    if (maxHpValue <= 0.0f) return 0;
    return static_cast<int>((maxHpValue - hpValue) / maxHpValue * 100.0f);
}

// Halfway, at 50, the side is 7.75. The clamp stops the growth should the damage pass 100 %.
float TinyBossController::SideFor(int d) {
    const float t = std::clamp(static_cast<float>(d) / 100.0f, 0.0f, 1.0f);
    return BossConfig::tiny_originScale + t * (BossConfig::tiny_maxScale - BossConfig::tiny_originScale);
}

float TinyBossController::SpeedFor(float origin, int d) {
    return std::max(origin - BossConfig::tiny_decreaseSpeed * static_cast<float>(d), BossConfig::tiny_minSpeed);
}

void TinyBossController::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                      const glm::vec3& startPos, const glm::vec3& dir, float speed, bool isSummonFx) {
    (void)tierValue;
    (void)dir;
    (void)isSummonFx;
    CancelInvoke();
    ArriveAsBoss(splitPer, stageMaxHpValue, hpValue, startPos, speed);
    direction = RandomDirection();
    facesDirection = true;  // its face leads, so the player sees it coming
    originSpeed = speed;
    // CancelInvoke above also drops a pending SetSpeedDelay, so without this reset hits would no
    // longer slow the boss.
    isSpeedDelay = false;
    const UserConfig* config = UserConfig::Instance();
    AttackDamage = config ? config->GetBossDamage(config->bossDmgMgnB) : 0.0f;
}

void TinyBossController::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    if (!ApplyBossDamage(value)) return;
    const int d = DamagePercent(hp, maxHp);
    const float side = SideFor(d);
    targetSide = side;
    SetModelScale(side);
    enemySize = side * 0.5f;
    if (isFlicking) HitFlicking();
    ReleaseCubesIfDue(attackDir, BossConfig::tiny_summonChildHpPer, 3, UserConfig::cubeMaxTier);
    // A hit during the pause still changes the size; its slowing is not lost, since the next hit
    // after the pause computes the speed from the total damage.
    if (!isSpeedDelay) {
        const float speed = SpeedFor(originSpeed, d);
        // Still arriving: it wakes with the slower speed instead of moving early.
        if (delayedSpeedTime >= 0.0f)
            delayedSpeed = speed;
        else if (paralyzeDuration >= 0.0f)
            DefaultMoveSpeed = speed;
        else
            SetDefaultSpeed(speed);
    }
    if (hp <= 0.0f) {
        CancelInvoke();
        StopAllRoutines();
        Die(7.0f, false);
        MobileSocialPlatformManager::ReportBossDefeat(kDefeatAchievement);
    }
}

void TinyBossController::OnCollisionToTank(const glm::vec3& dir) {
    (void)dir;
    currentMoveSpeed = 0.0f;
    SetParalyze(kContactStun);
    isSpeedDelay = true;
    Invoke([this] { SetSpeedDelay(); }, kContactStun);
}

}  // namespace qs
