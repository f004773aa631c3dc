/*
 * Takes one reusable block through its life: a wait in the air, a fall, a decaying obstacle on the
 * ground, and its removal. SetEnemyInfo resets everything the previous use left behind and starts
 * the fall clock; Update moves the block by that clock and hands over to Land, which lets it into
 * the battle. A fallElapsed of 0 or more means the block is on its way, while IsEnabled stays
 * false until it has landed. The block does not put itself back into the pool; the boss's lists do
 * that.
 */
#include "battle/bosses/DroppedCubeBossController.h"

#include <algorithm>
#include <cmath>

#include "battle/BurningController.h"
#include "battle/CrowdControlManager.h"
#include "battle/DamageLedger.h"
#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/bosses/BossConfig.h"
#include "battle/bosses/DropTheCubeBossController.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace qs {

namespace {

const glm::vec4 kGrey{0.358f, 0.358f, 0.358f, 1.0f};
const glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

float EaseInOutQuint(float t) {
    return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
}

}  // namespace

// bossCtrl needs no remapping, as the boss sets it each time it calls the block down.
void DroppedCubeBossController::OnCloned(const engine::CloneMap& map) {
    EnemyController::OnCloned(map);
    dropSfx = map.Remap(dropSfx);
    dropIndicateSfx = map.Remap(dropIndicateSfx);
    indicator = map.Remap(indicator);
}

void DroppedCubeBossController::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                             const glm::vec3& startPos, const glm::vec3& dir, float speed,
                                             bool isSummonFx) {
    (void)dir;
    (void)speed;
    (void)isSummonFx;
    gameObject().SetActive(true);
    groundPos = glm::vec3(startPos.x, 0.0f, startPos.z);
    transform().SetPosition(groundPos + glm::vec3(0.0f, kDropHeight, 0.0f));
    currentPosition = groundPos;
    // AddHp refuses hits and Update skips the decay while this is false; Land sets it.
    IsEnabled = false;
    IsMove = false;
    hasLanded = false;
    ShowModel(true);
    splitPercentage = splitPer;
    stageMaxHp = stageMaxHpValue;
    maxHp = hp = hpValue;
    SetHpText(hp, false);
    chasingType = ChasingType::Direction;
    direction = glm::vec3(0.0f);
    tier = tierValue;
    // These timers still hold values from the block's previous use, so each one is put back before
    // the new one begins.
    paralyzeDuration = -1.0f;
    invincibilityTime = 0.0f;
    flickerTime = -1.0f;
    summonElapsed = -1.0f;
    summonGlowElapsed = -1.0f;
    delayedSpeedTime = -1.0f;
    // A reused block starts its decay afresh, a full second after landing.
    currentDecreaseHpTime = kDecayInterval;
    // Without a config the block deals no contact damage.
    const UserConfig* config = UserConfig::Instance();
    AttackDamage = config ? config->GetBossDamage(config->bossDmgMgnA) : 0.0f;
    baseColor = kGrey;
    baseEmission = kBlack;
    ApplyColors(baseColor, baseEmission);
    SetEmissionRatio(0.0f);
    if (crowdControlMgr) crowdControlMgr->ResetCrowdControl();
    if (burningCtrl) burningCtrl->ResetBurning();
    DefaultMoveSpeed = currentMoveSpeed = 0.0f;
    // The model is a tier 2 or 3 cube; its hit size is fixed whatever it shows.
    SetModelScale(SideOfTier(world().random().Range(2, 4)));
    enemySize = NConstants::bossSize * 0.25f;

    if (FxManager::Instance) FxManager::Instance->PlayMeteorIndicatorFx(groundPos + glm::vec3(0.0f, 0.1f, 0.0f));
    if (dropIndicateSfx) dropIndicateSfx->Play();
    // Starts the fall clock; from here Update moves the block.
    fallElapsed = 0.0f;
    // Placed at once, so the disc does not show the size or height of the last fall until the next
    // Update.
    PlaceIndicator(kDropHeight, 0.0f);
}

void DroppedCubeBossController::PlaceIndicator(float height, float progress) {
    // The disc is optional; without it the block falls and lands just the same.
    if (!indicator) return;
    // Flat on the ground under the block, widening from half to the full footprint as it nears.
    indicator->SetLocalPosition(glm::vec3(0.0f, 0.04f - height, 0.0f));
    // The width runs from 1.3 at progress 0 to 2.6 at progress 1. Progress covers the wait as well
    // as the fall, so the disc is already at about 92 % when the block starts to drop at 1.5 s.
    const float r = 0.5f + 0.5f * std::clamp(progress, 0.0f, 1.0f);
    indicator->SetLocalScale(glm::vec3(2.6f * r, 0.02f, 2.6f * r));
    // A height of 0 hides the disc, which is how Land switches it off.
    indicator->gameObject().SetActive(height > 0.0f);
}

void DroppedCubeBossController::Update() {
    const float dt = world().time().deltaTime;
    if (fallElapsed >= 0.0f) {
        fallElapsed += dt;
        float height = kDropHeight;
        // The block hangs at 25 units until 1.5 s have passed. At 1.65 s t is 0.5, so the height
        // is 12.5; from 1.8 s on t is clamped to 1 and the height is 0.
        if (fallElapsed > kWarnTime) {
            const float t = std::clamp((fallElapsed - kWarnTime) / kFallTime, 0.0f, 1.0f);
            height = kDropHeight * (1.0f - EaseInOutQuint(t));
        }
        transform().SetPosition(groundPos + glm::vec3(0.0f, height, 0.0f));
        PlaceIndicator(height, fallElapsed / (kWarnTime + kFallTime));
        if (fallElapsed >= kWarnTime + kFallTime) {
            // Cleared before Land, so the landing happens once per call-down and IsFalling is
            // already false inside it.
            fallElapsed = -1.0f;
            Land();
        }
    }
    EnemyController::Update();
    if (!IsEnabled) return;
    currentDecreaseHpTime -= dt;
    if (currentDecreaseHpTime < 0.0f) {
        currentDecreaseHpTime = kDecayInterval;
        // The step is a share of maxHp, not of the remaining hp, so the loss is even: at 2 % an
        // untouched block lasts about fifty steps. Going through AddHp records the loss and lets
        // decay break the block like any hit.
        AddHp(-BossConfig::meteor_childDecreaseHpPer * maxHp, false, glm::vec3(0.0f));
    }
}

void DroppedCubeBossController::Land() {
    transform().SetPosition(groundPos);
    currentPosition = groundPos;
    PlaceIndicator(0.0f, 1.0f);
    // A block whose boss has gone stays out of the battle (the boss's leaving took it away).
    if (!bossCtrl || !bossCtrl->IsEnabled) return;
    hasLanded = true;
    if (engine::Camera* camera = engine::Camera::Main(world())) camera->ShakeOnce(5.0f, 10.0f, 0.0f, 0.7f);
    if (EnemyManager::Instance) EnemyManager::Instance->RegisterEnemy(this);
    // IsMove goes on although speed and direction were zeroed in SetEnemyInfo, so the block has no
    // drift of its own.
    IsEnabled = IsMove = true;
    if (dropSfx) dropSfx->Play();
}

void DroppedCubeBossController::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    (void)isFlicking;
    (void)attackDir;
    if (!IsEnabled || invincibilityTime > 0.0f) return;
    const float before = hp;
    // Damage arrives as a negative value. The cap matters for positive ones: 95 of 100 plus 10
    // gives 100.
    hp = std::min(hp + value, maxHp);
    DamageLedger::RecordHpLoss(before, hp);
    SetHpText(hp, true);
    if (hp <= 0.0f) {
        if (FxManager::Instance) FxManager::Instance->PlayEnemyExplosionFx(currentPosition);
        ReturnEnemy();
    }
}

void DroppedCubeBossController::OnCollisionToTank(const glm::vec3& dir) {
    (void)dir;
    // Copied before ReturnEnemy, so the explosion does not depend on what the return does to the
    // block.
    const glm::vec3 at = currentPosition;
    ReturnEnemy();
    if (FxManager::Instance) FxManager::Instance->PlayBossExplosionFx(at, 2.0f);
}

// Called when the block breaks and again when its boss leaves, so it must be repeatable. Clearing
// the fall clock keeps a block that is still in the air from reaching Land.
void DroppedCubeBossController::ReturnEnemy() {
    fallElapsed = -1.0f;
    RemoveEnemyIfListed();  // a block still falling has not joined the list
}

}  // namespace qs
