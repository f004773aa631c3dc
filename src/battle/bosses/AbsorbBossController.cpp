/*
 * Runs a stationary boss whose fight has two separate triggers. Update counts down to summoning
 * the children, and the countdown only advances while none of them is enabled; AddHp releases
 * cubes when damage takes hp below summonHp. Children come back through Absorb, which heals by
 * calling AddHp with a positive amount. ReturnEnemy takes the children away before the base class
 * finishes with the boss.
 */
#include "battle/bosses/AbsorbBossController.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/bosses/AbsorbChildBossController.h"
#include "battle/bosses/BossConfig.h"
#include "battle/bosses/BossStagePointManager.h"
#include "core/UserConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tank/TankController.h"

namespace qs {

namespace {

constexpr int kAbsorbKind = static_cast<int>(EnemyManager::BossType::Absorb);
constexpr int kMaxSummonCount = 10;
constexpr float kPi = 3.14159265f;

// Without a point manager the boss and its children all fall back to the world origin.
glm::vec3 StagePoint(int index) {
    return BossStagePointManager::Instance ? BossStagePointManager::Instance->GetStagePoint(kAbsorbKind, index)
                                           : glm::vec3(0.0f);
}

// v turned by `degrees` about the vertical axis.
glm::vec3 Turned(const glm::vec3& v, float degrees) {
    // Positive angles turn +z towards +x: (0, 0, 1) turned by 90 becomes (1, 0, 0). Any height in
    // v is dropped.
    const float a = degrees * kPi / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return glm::vec3(v.x * c + v.z * s, 0.0f, -v.x * s + v.z * c);
}

}  // namespace

void AbsorbBossController::OnCloned(const engine::CloneMap& map) {
    EnemyController::OnCloned(map);
    // The copied pointers still refer to the source's children; remapping makes the clone command
    // its own set.
    for (auto& c : children) c = map.Remap(c);
    summonSfx = map.Remap(summonSfx);
    absorbSfx = map.Remap(absorbSfx);
}

void AbsorbBossController::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                        const glm::vec3& startPos, const glm::vec3& dir, float speed,
                                        bool isSummonFx) {
    (void)tierValue;
    (void)startPos;
    (void)dir;
    (void)isSummonFx;
    // Its own point instead of the edge; it never moves (BossConfig::absorb_speed, whatever
    // the caller passed).
    (void)speed;
    ArriveAsBoss(splitPer, stageMaxHpValue, hpValue, StagePoint(0), BossConfig::absorb_speed);
    direction = glm::vec3(0.0f);
    // The first set also waits the full time. summonCount is deliberately absent here, as it
    // carries over between fights.
    currentChildSummonTime = BossConfig::absorb_childSummonTime;
    setsSummoned = 0;
}

void AbsorbBossController::Update() {
    BossEnemyController::Update();
    if (!IsEnabled) return;
    const float dt = world().time().deltaTime;
    // It stays put but keeps its face (and wide mouth) turned to the tank.
    if (const TankController* tank = TankController::Instance) FaceTowards(tank->CurrentPosition - currentPosition, dt);
    currentChildSummonTime -= dt;
    // One enabled child is enough to put the timer back to full. Children that are still waking
    // don't count as enabled, so the summon time has to stay longer than their kWakeTime or a
    // second call would restart them.
    for (const AbsorbChildBossController* c : children) {
        if (c && c->IsEnabled) {
            currentChildSummonTime = BossConfig::absorb_childSummonTime;
            return;
        }
    }
    if (currentChildSummonTime < 0.0f) {
        currentChildSummonTime = BossConfig::absorb_childSummonTime;
        SummonChildren();
    }
}

void AbsorbBossController::SummonChildren() {
    EnemyManager* enemies = EnemyManager::Instance;
    const float speed = Config().GetCubeMoveSpeed(Stage(), summonCount);
    const float childHp = BossConfig::absorb_childSummonHpPer * maxHp;
    const glm::vec3 at = transform().position();
    for (std::size_t k = 0; k < children.size(); ++k) {
        AbsorbChildBossController* c = children[k];
        if (!c) continue;
        // Point 0 is the boss's own place, so child k starts at point k + 1.
        const glm::vec3 s = StagePoint(static_cast<int>(k) + 1);
        if (enemies) enemies->RegisterEnemy(c);
        // childHp serves as both the reference and the current hit points, and the direction runs
        // from the start point to the boss.
        c->SetEnemyInfo(splitPercentage, childHp, childHp, tier, s, UnitOrZero(at - s), speed, true);
    }
    // From the tenth set on the count stays at 10, and with it the value that sets the speed.
    if (summonCount < kMaxSummonCount) ++summonCount;
    ++setsSummoned;
    if (summonSfx) summonSfx->Play();
}

void AbsorbBossController::Absorb(float amount) {
    if (amount <= 0.0f) return;
    // Goes through AddHp so the heal follows the same path as a hit; being positive, it can't
    // release cubes.
    AddHp(amount, false, glm::vec3(1.0f));
    if (absorbSfx) absorbSfx->Play();
}

void AbsorbBossController::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    if (!ApplyBossDamage(value)) return;
    if (isFlicking) HitFlicking();
    // Only a hit releases cubes: a child's heal that leaves the boss below its step is no hit.
    if (value < 0.0f && hp < summonHp) {
        // One hit moves the threshold by one step, however deep it cuts. With maxHp 1000, a 150
        // step and summonHp at 850, a hit down to 600 releases one pair and sets 700; the next hit
        // releases another, as hp is already below that.
        summonHp -= BossConfig::absorb_hpSummonPer * maxHp;
        ReleaseCubes(attackDir);
    }
    // Checked after the release, so a killing blow that crosses the threshold still throws its
    // cubes.
    if (hp <= 0.0f) {
        hp = 0.0f;
        Die(2.0f);
    }
}

void AbsorbBossController::ReleaseCubes(const glm::vec3& attackDir) {
    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return;
    engine::Random& random = world().random();
    // Height is removed first so the cubes leave along the ground.
    const glm::vec3 hit = UnitOrZero(glm::vec3(attackDir.x, 0.0f, attackDir.z));
    // Range leaves out its upper bound, so each angle is 45 to 135 degrees, one cube on each side
    // of the hit. The tier draw below gives 2 or 3 in the same way.
    const glm::vec3 d1 = Turned(hit, static_cast<float>(random.Range(45, 136)));
    const glm::vec3 d2 = Turned(hit, static_cast<float>(-random.Range(45, 136)));
    const float speed = Config().GetCubeMoveSpeed(Stage(), 10);
    const glm::vec3 at = transform().position();
    for (const glm::vec3& d : {d1, d2})
        enemies->CreateMonster(splitPercentage, stageMaxHp, random.Range(2, 4), at + d, d, speed, false);
    ++releasedPairs;
    invincibilityTime = kReleaseInvincibility;
    if (FxManager::Instance) FxManager::Instance->PlayEnemySplitFx(at);
    enemies->PlaySplitSfx();
}

void AbsorbBossController::OnCollisionToTank(const glm::vec3& dir) {
    (void)dir;
    currentMoveSpeed = 0.0f;
    HitFlicking();
    SetParalyze(kContactStun);
}

void AbsorbBossController::ReturnEnemy() {
    gameObject().SetActive(false);
    IsEnabled = false;
    // Checks the list and the active flag rather than IsEnabled, so children that are still waking
    // leave as well.
    for (AbsorbChildBossController* c : children)
        if (c && (c->isInEnemyList || c->gameObject().activeSelf())) c->ReturnEnemy();
    BossEnemyController::ReturnEnemy();
}

}  // namespace qs
