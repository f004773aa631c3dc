/*
 * Carries the common life of a boss: arrival resets the reused object, hits lower hp and may
 * release cubes, and death takes it out of the battle. ArriveAsBoss must run first, since it sets
 * the hp, summonHp and timers that the later steps read. A kind's AddHp is expected to apply the
 * damage, then release cubes, then test for death. Update runs the grow-in and, for kinds with a
 * front, the turning of the model.
 */
#include "battle/bosses/BossEnemyController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/BurningController.h"
#include "battle/CrowdControlManager.h"
#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/InGameManager.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

namespace {

constexpr float kReleaseMinSpeed = 5.0f;
constexpr float kTurnRate = 360.0f;  // degrees per second the model turns towards its heading
constexpr float kPi = 3.14159265f;

int StageIndex() { return InGameManager::Instance ? InGameManager::Instance->StageIndex : 1; }

}  // namespace

float BossEnemyController::GiantKillerFactor() {
    const int giantKiller = UserData::Instance().GetTalentLevel(UserConfig::TalentType::GiantKiller);
    if (giantKiller <= 0) return 1.0f;
    // The talent's stat is a percentage per level: a stat of 5 at level 3 gives 1 + 5 × 0.01 × 3 =
    // 1.15.
    return 1.0f + Config().GetTechnologyStat(UserConfig::TalentType::GiantKiller) * 0.01f * static_cast<float>(giantKiller);
}

float BossEnemyController::ArrivalHp(float hpValue) {
    if (hpValue >= 1.0f) return hpValue;
    engine::LogWarning("boss: arrives with ", hpValue, " hit points from the balance table; given 1");
    return 1.0f;
}

float BossEnemyController::ArrivalSpeed(float speed) {
    if (speed >= 0.0f) return speed;
    engine::LogWarning("boss: speed ", speed, " from the balance table; it stands still instead");
    return 0.0f;
}

int BossEnemyController::Stage() { return StageIndex(); }

const UserConfig& BossEnemyController::Config() {
    // Static, so the returned reference stays valid; the loaded table is looked up again on every
    // call and wins as soon as it exists.
    static const UserConfig fallback;
    const UserConfig* config = UserConfig::Instance();
    return config ? *config : fallback;
}

glm::vec3 BossEnemyController::UnitOrZero(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

void BossEnemyController::ArriveAsBoss(float splitPer, float stageMaxHpValue, float hpValue, const glm::vec3& startPos,
                                       float speed) {
    // Both corrections come before any use, so maxHp, hp and summonHp all start from the same
    // value of at least 1.
    hpValue = ArrivalHp(hpValue);
    speed = ArrivalSpeed(speed);
    gameObject().SetActive(true);
    transform().SetPosition(startPos);
    currentPosition = startPos;
    IsEnabled = true;
    IsMove = true;
    ShowModel(true);
    splitPercentage = splitPer;
    // The object still holds the state of its last fight, so stun, invulnerability, flicker and
    // summon timers are cleared here.
    paralyzeDuration = -1.0f;
    invincibilityTime = 0.0f;
    flickerTime = -1.0f;
    summonElapsed = -1.0f;
    maxHp = hp = summonHp = hpValue;
    releasedPairs = 0;
    stageMaxHp = stageMaxHpValue;
    SetHpText(hp, false);
    tier = NConstants::bossTier;
    enemySize = NConstants::bossSize * 0.5f;
    baseColor = NConstants::bossColor;
    baseEmission = baseColor * 0.2f;
    ApplyColors(baseColor, baseEmission);
    if (crowdControlMgr) crowdControlMgr->ResetCrowdControl();
    if (burningCtrl) burningCtrl->ResetBurning();
    // A zero direction is the neutral default; a kind that moves sets its own chasingType or
    // direction after this call.
    chasingType = ChasingType::Direction;
    direction = glm::vec3(0.0f);

    if (FxManager::Instance)
        FxManager::Instance->PlaySummonFx(startPos + glm::vec3(0.0f, 0.1f, 0.0f), NConstants::bossSize);
    SetSummonColor();
    targetSide = NConstants::bossSize;
    // Scale zero hides the model until Update grows it; arrivalElapsed = 0 starts that clock.
    SetModelScale(0.0f);
    arrivalElapsed = 0.0f;
    // Both speeds are zeroed first, so the boss stands still until the delayed speed arrives.
    DefaultMoveSpeed = currentMoveSpeed = 0.0f;
    SetDelayDefaultMoveSpeed(kArrivalStill, speed);
    AttackDamage = Config().GetBossDamage(Config().bossDmgMgnA);
}

bool BossEnemyController::ApplyBossDamage(float value) {
    if (!IsEnabled || GetIsInvincibility()) return false;
    // Negative values are damage; healing skips the talent factor.
    if (value < 0.0f) value *= GiantKillerFactor();
    const float before = hp;
    // Caps healing at maxHp but sets no floor, so hp can go below zero and callers test hp <= 0.
    hp = std::min(hp + value, maxHp);
    DamageLedger::RecordHpLoss(before, hp);
    SetHpText(hp, true);
    return true;
}

bool BossEnemyController::ReleaseCubesIfDue(const glm::vec3& attackDir, float step, int minTier, int maxTier) {
    if (!(hp < summonHp)) return false;
    // Lowered one step per call, however big the hit: with maxHp 1000 and step 0.18, a first hit
    // down to 500 moves the threshold from 1000 to 820, so the next accepted hit releases again.
    summonHp -= step * maxHp;
    // The upper bound is exclusive, hence the + 1 to include maxTier.
    const int pieceTier = world().random().Range(minTier, maxTier + 1);
    ReleaseCubes(attackDir, pieceTier, ReleaseSpeed());
    return true;
}

void BossEnemyController::ReleaseCubes(const glm::vec3& dir, int pieceTier, float speed) {
    SplitEnemy(dir, 1.0f, pieceTier, speed);
    ++releasedPairs;
    invincibilityTime = kReleaseInvincibility;
}

float BossEnemyController::ReleaseSpeed() {
    const float top = Config().GetCubeMoveSpeed(StageIndex(), 10);
    // The max keeps the range from inverting when the stage's cube speed is below 5.
    return world().random().Range(kReleaseMinSpeed, std::max(top, kReleaseMinSpeed));
}

glm::vec3 BossEnemyController::RandomDirection() {
    engine::Random& random = world().random();
    // Two separate statements fix the order of the draws; as arguments of one call their order
    // would be unspecified.
    const float r1 = random.Value();
    const float r2 = random.Value();
    const glm::vec3 d(r1 - 0.5f, 0.0f, r2 - 0.5f);
    const float len = glm::length(d);
    return len > 1e-5f ? d / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 BossEnemyController::RandomDiagonal() {
    // The forward vector turned by 45°, 135°, 225° or 315° about the vertical axis.
    const int k = world().random().Range(0, 4);
    const float angle = (45.0f + 90.0f * static_cast<float>(k)) * kPi / 180.0f;
    return glm::vec3(std::sin(angle), 0.0f, std::cos(angle));
}

void BossEnemyController::Die(float explosionSize, bool bossDeathSound) {
    // Copied before ReturnEnemy takes the boss out of play, so the explosion appears where it
    // died.
    const glm::vec3 at = currentPosition;
    ReturnEnemy();
    if (FxManager::Instance) FxManager::Instance->PlayBossExplosionFx(at, explosionSize);
    if (EnemyManager::Instance) {
        if (bossDeathSound)
            EnemyManager::Instance->PlayBossDeathSfx();
        else
            EnemyManager::Instance->PlaySplitSfx();
    }
}

void BossEnemyController::ReturnEnemy() {
    gameObject().SetActive(false);
    IsEnabled = false;
    arrivalElapsed = -1.0f;
    // Cancels a speed change still pending from the arrival, for a boss that dies within its first
    // 2.5 s.
    delayedSpeedTime = -1.0f;
    if (EnemyManager::Instance) EnemyManager::Instance->RemoveEnemyWithoutReturn(this, true);
}

void BossEnemyController::FaceDirection(float dt) { FaceTowards(direction, dt); }

void BossEnemyController::FaceTowards(const glm::vec3& heading, float dt) {
    // A heading with no ground component has no angle, so the model keeps its present yaw.
    if (!cubeModelTransform || glm::length(glm::vec3(heading.x, 0.0f, heading.z)) < 1e-4f) return;
    const float target = std::atan2(heading.x, heading.z) * 180.0f / kPi;
    // Picks the shorter way round: from yaw 170 to target -170, -340 + 540 = 200, less 180 gives
    // +20 degrees instead of -340.
    float delta = std::fmod(target - modelYaw + 540.0f, 360.0f) - 180.0f;
    const float step = kTurnRate * dt;
    // Limits the turn to the rate: at dt 0.02 s that is 7.2 degrees either way.
    delta = std::clamp(delta, -step, step);
    modelYaw += delta;
    cubeModelTransform->SetLocalRotation(glm::angleAxis(modelYaw * kPi / 180.0f, glm::vec3(0.0f, 1.0f, 0.0f)));
}

void BossEnemyController::Update() {
    const float dt = world().time().deltaTime;
    EnemyController::Update();
    if (arrivalElapsed >= 0.0f) {
        arrivalElapsed += dt;
        // Stays 0 for the first second and reaches 1 at 1.5 s, a second before the boss may move.
        const float t = std::clamp((arrivalElapsed - kGrowDelay) / kGrowDuration, 0.0f, 1.0f);
        // Ease-out: at 1.25 s t is 0.5, and 0.5 × 1.5 gives 75 % of the full side.
        SetModelScale(targetSide * t * (2.0f - t));
        if (t >= 1.0f) arrivalElapsed = -1.0f;
    }
    // IsEnabled is read after the base update, which may have changed it.
    if (facesDirection && IsEnabled) FaceDirection(dt);
}

}  // namespace qs
