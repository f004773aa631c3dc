/*
 * Runs a boss that bombards the field with blocks from a pool it fills itself. Arrival schedules
 * the first volley; after that a countdown in Update starts the later ones, and each volley is a
 * routine that calls down its blocks one by one. A block moves from reserveChildList to childList
 * when it is called down and moves back when the boss is returned, not when the block breaks.
 * Every arrival must therefore be closed by ReturnEnemy before the blocks can be used again.
 */
#include "battle/bosses/DropTheCubeBossController.h"

#include "battle/EnemyManager.h"
#include "battle/InGameManager.h"
#include "battle/bosses/BossConfig.h"
#include "battle/bosses/DroppedCubeBossController.h"
#include "core/NConstants.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "shell/MobileSocialPlatformManager.h"

namespace qs {

namespace {
constexpr float kEdgeInset = 3.5f;  // spots stay this far inside the walls
}

void DropTheCubeBossController::OnCloned(const engine::CloneMap& map) {
    EnemyController::OnCloned(map);
    dropSfx = map.Remap(dropSfx);
    dropIndicateSfx = map.Remap(dropIndicateSfx);
}

void DropTheCubeBossController::Start() { MakePool(); }

void DropTheCubeBossController::MakePool() {
    while (blocksMade < kPoolSize && child) MakeMeteoChild();
}

void DropTheCubeBossController::MakeMeteoChild() {
    if (!child) return;
    // Beside the boss, not under it: the blocks must outlive its deactivation while they lie on
    // the field.
    engine::Transform* parent = transform().parent();
    engine::GameObject* object = world().Instantiate(*child, parent);
    // Idle blocks are kept inactive; the block's own SetEnemyInfo switches it on when it is called
    // down.
    object->SetActive(false);
    auto* block = object->GetComponent<DroppedCubeBossController>();
    if (!block) {
        engine::LogError("DropTheCube: the block template carries no DroppedCubeBossController");
        return;
    }
    ++blocksMade;
    reserveChildList.push_back(block);
}

// Takes from the front of the reserve while returned blocks join at the back, so use rotates
// through the pool. An empty reserve is topped up by one block first, and the second check covers
// the case where none could be made.
DroppedCubeBossController* DropTheCubeBossController::GetMeteoChild() {
    if (reserveChildList.empty()) MakeMeteoChild();
    if (reserveChildList.empty()) return nullptr;
    DroppedCubeBossController* block = reserveChildList.front();
    reserveChildList.erase(reserveChildList.begin());
    const InGameManager* flow = InGameManager::Instance;
    // MapWidth and MapHeight are used as distances from the centre to a wall, so a width of 10
    // gives x from -6.5 to 6.5.
    const float a = (flow ? flow->MapWidth : InGameManager::kDefaultMapWidth) - kEdgeInset;
    const float b = (flow ? flow->MapHeight : InGameManager::kDefaultMapHeight) - kEdgeInset;
    engine::Random& random = world().random();
    const float x = random.Range(-a, a);
    const float z = random.Range(-b, b);
    // The boss and both sounds must be set before SetEnemyInfo, which plays the warning sound at
    // once; Land later asks the boss whether it still fights.
    block->SetBossController(this);
    block->dropSfx = dropSfx;
    block->dropIndicateSfx = dropIndicateSfx;
    // Hit points come from the boss's maxHp, not its current hp, so a block called down late in
    // the fight is as tough as an early one.
    block->SetEnemyInfo(splitPercentage, maxHp * BossConfig::meteor_childHpPer, maxHp * BossConfig::meteor_childHpPer,
                        NConstants::bossTier, glm::vec3(x, 0.0f, z), glm::vec3(0.0f), BossConfig::meteor_childSpeed,
                        false);
    childList.push_back(block);
    return block;
}

void DropTheCubeBossController::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                             const glm::vec3& startPos, const glm::vec3& dir, float speed,
                                             bool isSummonFx) {
    (void)tierValue;
    (void)dir;
    (void)isSummonFx;
    // A reused boss may still have a first attack or a volley pending from its last fight, so both
    // are dropped before the new state is set.
    CancelInvoke();
    StopAllRoutines();
    ArriveAsBoss(splitPer, stageMaxHpValue, hpValue, startPos, speed);
    direction = RandomDirection();
    facesDirection = true;
    currentDropTime = BossConfig::meteorCoolTime;
    // While this is false, Update leaves the countdown alone. The second volley thus comes a full
    // cool time after the first: with 8 s, about 12.5 s after the arrival.
    isFirstAttack = false;
    volleysStarted = 0;
    Invoke([this] { FirstAttack(); }, kFirstAttackDelay);
}

void DropTheCubeBossController::FirstAttack() {
    if (!gameObject().activeInHierarchy()) return;
    StartDrop();
    isFirstAttack = true;
}

void DropTheCubeBossController::StartDrop() {
    ++volleysStarted;
    StartRoutine(DropRoutine(), "DropTheCubeVolley");
}

engine::Routine DropTheCubeBossController::DropRoutine() {
    // The upper bound is exclusive, so n is 2 or 3. Three blocks come at 0, 0.7 and 1.4 s from the
    // start of the volley.
    const int n = world().random().Range(2, 4);
    for (int i = 0; i < n; ++i) {
        // Checked anew for each block, so a boss disabled in mid-volley skips its turn while the
        // rhythm goes on.
        if (IsEnabled) GetMeteoChild();
        co_await engine::WaitSeconds(kDropInterval);
    }
}

void DropTheCubeBossController::Update() {
    BossEnemyController::Update();
    if (!IsEnabled || !isFirstAttack) return;
    currentDropTime -= world().time().deltaTime;
    if (currentDropTime < 0.0f) {
        StartDrop();
        // The countdown is set afresh rather than added to, so the overshoot of the last frame is
        // dropped and volleys cannot bunch up after a long frame.
        currentDropTime = BossConfig::meteorCoolTime;
    }
}

void DropTheCubeBossController::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    if (!ApplyBossDamage(value)) return;
    if (isFlicking) HitFlicking();
    // Runs before the death check, so the killing hit can still release cubes.
    ReleaseCubesIfDue(attackDir, kReleaseStep, 2, 3);
    if (hp <= 0.0f) {
        // Ends the pending first attack and any running volley, so a dying boss calls down nothing
        // more. It comes before Die so that it cannot cancel anything Die itself schedules.
        CancelInvoke();
        StopAllRoutines();
        Die(2.0f);
        MobileSocialPlatformManager::ReportBossDefeat(kDefeatAchievement);
    }
}

void DropTheCubeBossController::OnCollisionToTank(const glm::vec3& dir) {
    (void)dir;
    currentMoveSpeed = 0.0f;
    SetParalyze(kContactStun);
}

void DropTheCubeBossController::ReturnEnemy() {
    gameObject().SetActive(false);
    IsEnabled = false;
    CancelInvoke();
    StopAllRoutines();
    // Every block goes with its boss, landed or still falling, last handed out first.
    while (!childList.empty()) {
        // Blocks that broke during the fight are still listed and get a second ReturnEnemy here,
        // so that method has to tolerate repeated calls.
        DroppedCubeBossController* block = childList.back();
        childList.pop_back();
        block->ReturnEnemy();
        reserveChildList.push_back(block);
    }
    BossEnemyController::ReturnEnemy();
}

}  // namespace qs
