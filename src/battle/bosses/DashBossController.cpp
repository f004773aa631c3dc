/*
 * Drives a boss through a cycle of drifting, aiming and charging, held in dashDir. Update runs the
 * drift countdown, turns the boss to the tank while it aims, and schedules DashChasing with an
 * Invoke. FixedUpdate ends a charge when the base movement changes direction, and
 * OnCollisionToTank ends it on a touch; both release cubes and go through RestAfterCharge back to
 * drifting. AttackDamage follows the state, except that after a touch it is restored one Update
 * later.
 */
#include "battle/bosses/DashBossController.h"

#include <glm/geometric.hpp>

#include "battle/EnemyManager.h"
#include "battle/InGameManager.h"
#include "battle/bosses/BossConfig.h"
#include "core/UserConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tank/TankController.h"

namespace qs {

namespace {

constexpr float kFirstCoolTime = 2.0f;  // s of drifting before the first charge

}  // namespace

void DashBossController::OnCloned(const engine::CloneMap& map) {
    EnemyController::OnCloned(map);
    tempLineRenderer = map.Remap(tempLineRenderer);
    aimSfx = map.Remap(aimSfx);
    impactSfx = map.Remap(impactSfx);
}

void DashBossController::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                      const glm::vec3& startPos, const glm::vec3& dir, float speed, bool isSummonFx) {
    (void)tierValue;
    (void)dir;
    (void)isSummonFx;
    CancelInvoke();
    ArriveAsBoss(splitPer, stageMaxHpValue, hpValue, startPos, speed);
    direction = RandomDirection();
    facesDirection = true;
    currentAttackCoolTime = kFirstCoolTime;
    dashDir = DashDirection::Direction;
    // Both contact damages are worked out once per arrival; later state changes only switch
    // AttackDamage between them.
    defaultDamage = Config().GetBossDamage(Config().bossDmgMgnA);
    dashDamage = Config().GetBossDamage(Config().bossDmgMgnB);
    AttackDamage = defaultDamage;
    restoreDefaultDamage = false;
    wallHits = 0;
    ShowAimLine(false);
}

void DashBossController::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    (void)attackDir;
    if (!ApplyBossDamage(value)) return;
    if (isFlicking) HitFlicking();
    if (hp <= 0.0f) {
        CancelInvoke();
        StopAllRoutines();
        Die(2.0f);
    }
}

void DashBossController::ShowAimLine(bool on) {
    if (!tempLineRenderer) return;
    if (!on) {
        // Zero points hide the line without disabling the renderer.
        tempLineRenderer->SetPositionCount(0);
        return;
    }
    tempLineRenderer->SetPositionCount(2);
    const glm::vec3 lift(0.0f, 0.3f, 0.0f);
    tempLineRenderer->SetPosition(0, currentPosition + lift);
    // From (2, 0, 5) with direction (1, 0, 0), the line runs from (2, 0.3, 5) to (42, 0.3, 5).
    tempLineRenderer->SetPosition(1, currentPosition + lift + direction * kAimLength);
}

void DashBossController::Update() {
    if (restoreDefaultDamage) {
        restoreDefaultDamage = false;
        // If a new charge has begun since the touch, its higher damage must stay.
        if (dashDir != DashDirection::Chasing) AttackDamage = defaultDamage;
    }
    BossEnemyController::Update();
    if (!IsEnabled) return;
    const float dt = world().time().deltaTime;
    if (dashDir == DashDirection::Stay) {
        // Re-aimed on every update until the charge starts, so the charge takes the last direction
        // found here. Without a tank the old direction is kept.
        if (const TankController* tank = TankController::Instance)
            direction = UnitOrZero(tank->CurrentPosition - transform().position());
        currentPosition = transform().position();
        ShowAimLine(true);
        return;
    }
    // The countdown stands still while the speed is zero, so resting time does not count as
    // drifting.
    if (dashDir == DashDirection::Direction && currentMoveSpeed != 0.0f) {
        currentAttackCoolTime -= dt;
        if (currentAttackCoolTime < 0.0f) {
            SetDefaultSpeed(0.0f);
            // Set for the next drift; it is not counted down while aiming or charging.
            currentAttackCoolTime = BossConfig::dash_dashTime;
            dashDir = DashDirection::Stay;
            AttackDamage = defaultDamage;
            ShowAimLine(true);
            if (aimSfx) aimSfx->Play();
            Invoke(
                [this] {
                    // The speed was set to zero for aiming, so it has to be given back as the
                    // charge begins.
                    SetDefaultSpeed(Config().bossMoveSpeedC);
                    DashChasing();
                },
                BossConfig::dash_noticeTime);
        }
    }
}

void DashBossController::DashChasing() {
    ShowAimLine(false);
    dashDir = DashDirection::Chasing;
    AttackDamage = dashDamage;
}

void DashBossController::RestAfterCharge() {
    dashDir = DashDirection::Direction;
    SetDefaultSpeed(0.0f);
    // The boss stands still first, then gets its drifting speed back after the delay, which also
    // lets the countdown in Update go on.
    SetDelayDefaultMoveSpeed(BossConfig::dash_collisionTime, Config().bossMoveSpeedA);
}

void DashBossController::FixedUpdate() {
    if (!IsEnabled) return;
    // The base step moves the boss and may turn it, so comparing the direction before and after
    // reveals a bounce. A bounce while drifting has no further effect here.
    const glm::vec3 before = direction;
    EnemyController::FixedUpdate();
    const bool bounced = direction != before;
    if (bounced && dashDir == DashDirection::Chasing) {
        if (engine::Camera* camera = engine::Camera::Main(world())) camera->ShakeOnce(3.0f, 10.0f, 0.0f, 0.3f);
        if (impactSfx) impactSfx->Play();
        // direction is already the one after the bounce, so the cubes are released relative to the
        // boss's new heading.
        SummonChild(direction);
        AttackDamage = defaultDamage;
        RestAfterCharge();
        ++wallHits;
    }
}

// dashDir is not checked, so a touch while drifting also breaks off cubes and starts a rest.
void DashBossController::OnCollisionToTank(const glm::vec3& dir) {
    SummonChild(UnitOrZero(dir));
    RestAfterCharge();
    // The tank reads AttackDamage after this call: the charge's damage applies to this touch.
    restoreDefaultDamage = true;
}

void DashBossController::SummonChild(const glm::vec3& dir) {
    // A roll of 29 gives tier 3 and a roll of 30 gives tier 2.
    const int pieceTier = world().random().Range(0, 100) < 30 ? 3 : 2;
    const int stage = InGameManager::Instance ? InGameManager::Instance->StageIndex : 1;
    ReleaseCubes(dir, pieceTier, Config().GetCubeMoveSpeed(stage, 10));
}

void DashBossController::ReturnEnemy() {
    ShowAimLine(false);
    if (aimSfx) aimSfx->Stop();
    // Drops a charge still waiting for its aiming time, which would otherwise start after the boss
    // has been returned.
    CancelInvoke();
    BossEnemyController::ReturnEnemy();
}

}  // namespace qs
