/*
 * Runs one child of the absorbing boss from its summoning until it dies or reaches its parent.
 * SetEnemyInfo places it at zero scale and zero speed and arms two timers, which Update runs
 * separately: one grows the model, the other enables the child and gives it its speed. Once
 * enabled, Update measures the distance to the parent, and arrival passes the remaining hp to
 * Absorb. Death, arrival and the boss's own departure all end in ReturnEnemy.
 */
#include "battle/bosses/AbsorbChildBossController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "battle/BurningController.h"
#include "battle/CrowdControlManager.h"
#include "battle/DamageLedger.h"
#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/bosses/AbsorbBossController.h"
#include "battle/bosses/BossEnemyController.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

void AbsorbChildBossController::OnCloned(const engine::CloneMap& map) {
    EnemyController::OnCloned(map);
    // Points the cloned child at the cloned boss instead of the one it was copied from.
    parentAbsorb = map.Remap(parentAbsorb);
}

void AbsorbChildBossController::ShowHpWhole() {
    // Rounding up keeps a living child from showing 0: 0.3 left reads as 1. Negative values are
    // clamped, so a dead one reads 0.
    hpTextValue = std::to_string(static_cast<long long>(std::ceil(std::max(hp, 0.0f))));
    if (hpText) hpText->SetText(hpTextValue);
}

void AbsorbChildBossController::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                             const glm::vec3& startPos, const glm::vec3& dir, float speed,
                                             bool isSummonFx) {
    (void)isSummonFx;
    gameObject().SetActive(true);
    transform().SetPosition(startPos);
    currentPosition = startPos;
    IsMove = true;
    ShowModel(true);
    splitPercentage = splitPer;
    maxHp = hp = hpValue;
    SetHpText(hp, false);
    // Has to follow SetHpText, as it replaces the label with the whole number.
    ShowHpWhole();
    direction = dir;
    stageMaxHp = stageMaxHpValue;
    chasingType = ChasingType::Direction;
    tier = tierValue;
    baseColor = NConstants::bossColor;
    baseEmission = baseColor * 0.2f;
    ApplyColors(baseColor, baseEmission);
    if (crowdControlMgr) crowdControlMgr->ResetCrowdControl();
    if (burningCtrl) burningCtrl->ResetBurning();
    SetSummonColor();
    paralyzeDuration = -1.0f;
    // A negative value means a timer is off; clearing them keeps effects from an earlier summoning
    // out of this one.
    flickerTime = -1.0f;
    summonElapsed = -1.0f;
    delayedSpeedTime = -1.0f;
    DefaultMoveSpeed = currentMoveSpeed = 0.0f;
    wakeIn = kWakeTime;
    // The requested speed is only stored here; the child stands still until wakeIn runs out.
    wakeSpeed = speed;
    isCompletely = false;
    if (FxManager::Instance)
        FxManager::Instance->PlaySummonFx(startPos + glm::vec3(0.0f, 0.1f, 0.0f), NConstants::bossSize * 0.5f);
    SetModelScale(0.0f);
    growElapsed = 0.0f;
    invincibilityTime = 1.5f;
    // Half the side of the grown model, which Update brings to half of bossSize.
    enemySize = NConstants::bossSize * 0.25f;
    AttackDamage = BossEnemyController::Config().GetBossDamage(BossEnemyController::Config().bossDmgMgnA);
}

void AbsorbChildBossController::Update() {
    const float dt = world().time().deltaTime;
    EnemyController::Update();
    if (growElapsed >= 0.0f) {
        growElapsed += dt;
        const float t = std::clamp((growElapsed - kGrowDelay) / kGrowDuration, 0.0f, 1.0f);
        // Eases out to half of bossSize: at t = 0.5 the scale is 0.375 of bossSize, and at t = 1
        // it is 0.5.
        SetModelScale(NConstants::bossSize * 0.5f * t * (2.0f - t));
        if (t >= 1.0f) growElapsed = -1.0f;
    }
    if (wakeIn >= 0.0f) {
        wakeIn -= dt;
        // Passing below zero also switches the timer off, so the waking happens once per
        // summoning.
        if (wakeIn < 0.0f) {
            IsEnabled = true;
            DefaultMoveSpeed = currentMoveSpeed = std::max(wakeSpeed, 0.0f);
            IsCompletelyEnemy();
        }
    }
    // A child that hasn't woken can't be absorbed, even if it starts within reach of the boss.
    if (!IsEnabled || !parentAbsorb) return;
    const glm::vec3 boss = parentAbsorb->transform().position();
    const glm::vec3 at = transform().position();
    // Measured on the ground only, so a height difference between the two doesn't delay the
    // arrival.
    if (glm::length(glm::vec2(boss.x - at.x, boss.z - at.z)) <= kReachDistance) {
        ++heals;
        // The parent must get hp before ReturnEnemy ends this child's turn.
        if (hp > 0.0f) parentAbsorb->Absorb(hp);
        ReturnEnemy();
    }
}

void AbsorbChildBossController::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    (void)attackDir;
    if (!IsEnabled || invincibilityTime > 0.0f) return;
    // The factor applies to damage alone; a heal keeps its value.
    if (value < 0.0f) value *= BossEnemyController::GiantKillerFactor();
    // Kept so the ledger gets the hit points before and after the change, with the factor and the
    // cap at maxHp already applied.
    const float before = hp;
    hp = std::min(hp + value, maxHp);
    DamageLedger::RecordHpLoss(before, hp);
    SetHpText(hp, true);
    ShowHpWhole();
    if (isFlicking && gameObject().activeInHierarchy()) HitFlicking();
    if (hp <= 0.0f) {
        // Taken before ReturnEnemy so the explosion appears where the child died.
        const glm::vec3 at = currentPosition;
        ReturnEnemy();
        if (FxManager::Instance) FxManager::Instance->PlayBossExplosionFx(at, 2.0f);
    }
}

void AbsorbChildBossController::OnCollisionToTank(const glm::vec3& dir) {
    (void)dir;
    // SetEnemyInfo clears isCompletely, so touching the tank before it is set again causes no stun
    // or flicker.
    if (!isCompletely || !gameObject().activeInHierarchy()) return;
    SetParalyze(1.0f);
    HitFlicking();
}

void AbsorbChildBossController::ReturnEnemy() {
    // Both timers are switched off so that a later Update can't wake or resize a child that has
    // left.
    wakeIn = -1.0f;
    growElapsed = -1.0f;
    isCompletely = false;
    RemoveEnemyIfListed();
}

}  // namespace qs
