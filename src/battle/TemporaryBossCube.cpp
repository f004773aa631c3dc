/*
 * Turns a copy of the ordinary cube template into a single boss-like enemy. Create swaps the
 * copied cube's controller for this class and leaves the object inactive; SetEnemyInfo then
 * activates it, resets its state and starts the arrival. Update grows the model while
 * arrivalElapsed is not negative, and the move speed follows after its own delay. AddHp ends the
 * life through ReturnEnemy, which hides the object and takes it off the manager's list.
 */
#include "battle/TemporaryBossCube.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/BurningController.h"
#include "battle/CrowdControlManager.h"
#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

namespace {
constexpr float kArrivalStill = 2.5f;   // s before it moves
constexpr float kGrowDelay = 1.0f;      // s
constexpr float kGrowDuration = 0.5f;   // s
constexpr float kContactStun = 1.0f;    // s
constexpr float kExplosionSize = 2.0f;
}  // namespace

TemporaryBossCube* TemporaryBossCube::Create(EnemyManager& manager) {
    if (!manager.cubeTemplate) return nullptr;
    engine::World& w = manager.world();
    engine::GameObject* object = w.Instantiate(*manager.cubeTemplate, &manager.transform());
    object->SetName("TemporaryBoss");
    object->SetActive(false);
    // Looked up before the new component is added, since TemporaryBossCube is itself an
    // EnemyController and could otherwise be the one found.
    EnemyController* cube = object->GetComponent<EnemyController>();
    auto* boss = object->AddComponent<TemporaryBossCube>();
    // The model, text and anchor references must be copied before the old controller is destroyed;
    // otherwise the boss would have nothing to draw or label.
    if (cube) {
        boss->cubeModelTransform = cube->cubeModelTransform;
        boss->modelRenderer = cube->modelRenderer;
        boss->hpText = cube->hpText;
        boss->headAnchor = cube->headAnchor;
        w.Destroy(cube);
    }
    boss->burningCtrl = object->GetComponent<BurningController>();
    boss->crowdControlMgr = object->GetComponent<CrowdControlManager>();
    return boss;
}

void TemporaryBossCube::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                     const glm::vec3& startPos, const glm::vec3& dir, float speed, bool isSummonFx) {
    (void)dir;
    (void)isSummonFx;
    gameObject().SetActive(true);
    transform().SetPosition(startPos);
    currentPosition = startPos;
    IsEnabled = true;
    IsMove = true;
    ShowModel(true);
    splitPercentage = splitPer;
    paralyzeDuration = -1.0f;
    invincibilityTime = 0.0f;
    maxHp = hp = hpValue;
    stageMaxHp = stageMaxHpValue;
    SetHpText(hp, false);
    tier = tierValue;
    enemySize = NConstants::bossSize * 0.5f;
    baseColor = NConstants::bossColor;
    baseEmission = baseColor * 0.2f;
    ApplyColors(baseColor, baseEmission);
    if (crowdControlMgr) crowdControlMgr->ResetCrowdControl();
    if (burningCtrl) burningCtrl->ResetBurning();

    chasingType = ChasingType::Direction;
    engine::Random& random = world().random();
    const float r1 = random.Value();
    const float r2 = random.Value();
    // Shifting both values by 0.5 lets the direction point any way on the ground. With r1 = 0.9
    // and r2 = 0.2, d is (0.4, 0, -0.3), its length 0.5 and the direction (0.8, 0, -0.6).
    const glm::vec3 d(r1 - 0.5f, 0.0f, r2 - 0.5f);
    const float len = glm::length(d);
    // Two draws near 0.5 give almost no length, and dividing by it would be unstable, so +z is
    // used instead.
    direction = len > 1e-5f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);

    if (FxManager::Instance) FxManager::Instance->PlaySummonFx(startPos + glm::vec3(0.0f, 0.1f, 0.0f), NConstants::bossSize);
    SetSummonColor();
    SetModelScale(0.0f);
    // Zero arms the growth in Update; the model starts at scale 0 to match.
    arrivalElapsed = 0.0f;
    DefaultMoveSpeed = currentMoveSpeed = 0.0f;
    // The model is full size after 1.5 s (1 s delay plus 0.5 s growth), so it stands complete for
    // another second before it gets its speed.
    SetDelayDefaultMoveSpeed(kArrivalStill, speed);
    const UserConfig* config = UserConfig::Instance();
    AttackDamage = config ? config->GetBossDamage(config->bossDmgMgnA) : 0.0f;
}

// value is signed: negative is damage, positive heals up to maxHp. Nothing applies while the cube
// is disabled or invincible, so a cube that has already returned can't die twice.
void TemporaryBossCube::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    (void)attackDir;
    if (!IsEnabled || invincibilityTime > 0.0f) return;
    hp = std::min(hp + value, maxHp);
    SetHpText(hp, true);
    if (isFlicking) HitFlicking();
    if (hp <= 0.0f) {
        // Copied before ReturnEnemy, so the explosion's place doesn't depend on what removal does
        // to this object.
        const glm::vec3 at = currentPosition;
        ReturnEnemy();
        if (FxManager::Instance) FxManager::Instance->PlayBossExplosionFx(at, kExplosionSize);
        if (EnemyManager::Instance) EnemyManager::Instance->PlayBossDeathSfx();
    }
}

void TemporaryBossCube::OnCollisionToTank(const glm::vec3& dir) {
    (void)dir;
    // Only the current speed is cleared; DefaultMoveSpeed keeps its value.
    currentMoveSpeed = 0.0f;
    HitFlicking();
    SetParalyze(kContactStun);
}

void TemporaryBossCube::ReturnEnemy() {
    gameObject().SetActive(false);
    IsEnabled = false;
    // Ends a growth still in progress, so a cube killed early doesn't resume it.
    arrivalElapsed = -1.0f;
    if (EnemyManager::Instance) EnemyManager::Instance->RemoveEnemyWithoutReturn(this, true);
}

void TemporaryBossCube::Update() {
    EnemyController::Update();
    if (arrivalElapsed >= 0.0f) {
        arrivalElapsed += world().time().deltaTime;
        const float t = std::clamp((arrivalElapsed - kGrowDelay) / kGrowDuration, 0.0f, 1.0f);
        // Eases out: fast at first, slowing to a stop at full size. At 1.25 s, t is 0.5 and the
        // scale is 0.75 of bossSize.
        SetModelScale(NConstants::bossSize * t * (2.0f - t));
        if (t >= 1.0f) arrivalElapsed = -1.0f;
    }
}

}  // namespace qs
