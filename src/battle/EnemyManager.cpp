/*
 * Keeps the list of enemies in battle and the reserve of pooled cubes, and fills the list wave by
 * wave. GenerateEnemyWave fixes the wave's reference hit points, then sends cubes through
 * CreateMonster or a boss through SummonBoss and CreateBoss; both configure the enemy first and
 * register it afterwards. Enemies leave through RemoveEnemy or RemoveEnemyWithoutReturn, and an
 * empty list then tells InGameManager that the wave is over. Sounds are throttled by cool times
 * counted down in Update. EnemyListSnapshot lets callers walk the list while it changes.
 */
#include "battle/EnemyManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "battle/BattleScope.h"
#include "battle/EnemyController.h"
#include "battle/InGameManager.h"
#include "battle/bosses/ExtraGoldBossController.h"
#include "battle/TutorialPointController.h"
#include "battle/TutorialPointManager.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"

namespace qs {

EnemyManager* EnemyManager::Instance = nullptr;

namespace {

constexpr float kSfxCoolTime = 0.04f;       // s between two death (or split) sounds
constexpr float kHitSfxCoolTime = 0.05f;    // s between two bullet hit sounds
constexpr float kSummonSfxCoolTime = 0.2f;  // s between two summon sounds
constexpr float kBossDeathSfxDelay = 0.3f;  // s
constexpr float kEdgeInset = 3.5f;          // entry points lie this far inside the walls
constexpr float kChaserRepairDistance = 10.0f;
// Pooled cubes are made here, away from the centre of the field, and get their real position in
// SetEnemyInfo.
const glm::vec3 kPoolPosition{100.0f, 0.0f, 0.0f};

glm::vec3 NormalizedOrZero(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0.0f);
}

// The run's balance; a default (all-zero) one when none is published, as in bare tests.
const UserConfig& Config() {
    static const UserConfig fallback;
    const UserConfig* config = UserConfig::Instance();
    return config ? *config : fallback;
}

int StageIndex() { return InGameManager::Instance ? InGameManager::Instance->StageIndex : 1; }

}  // namespace

// The template joins the battle scope before the first cube is made from it, since copies made
// earlier would lack that scope. The vectors reserve twice the initial pool, which leaves room for
// growth without reallocating in mid-battle.
void EnemyManager::Awake() {
    Instance = this;
    // The cubes' timers belong to the battle they fight in (copies take the template's scope).
    if (cubeTemplate) BattleScope::Join(*cubeTemplate);
    reserveEnemyList.reserve(kInitialPoolSize * 2);
    enemyList.reserve(kInitialPoolSize * 2);
    for (auto& buffer : snapshotBuffers) buffer.reserve(kInitialPoolSize * 2);
    for (int i = 0; i < kInitialPoolSize; ++i) {
        EnemyController* cube = MakeCube();
        // A template that fails once would fail for each further cube, so the loop stops after a
        // single logged error.
        if (!cube) break;
        reserveEnemyList.push_back(cube);
    }
}

void EnemyManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

EnemyController* EnemyManager::MakeCube() {
    if (!cubeTemplate) {
        engine::LogError("EnemyManager: no cube template");
        return nullptr;
    }
    engine::GameObject* object =
        world().Instantiate(*cubeTemplate, kPoolPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &transform());
    object->SetActive(false);
    EnemyController* cube = object->GetComponent<EnemyController>();
    if (!cube) {
        engine::LogError("EnemyManager: the cube template carries no EnemyController");
        return nullptr;
    }
    // This mark decides in RemoveEnemy whether the enemy goes back to the reserve, so it belongs
    // to cubes made here and nowhere else.
    cube->isPooledCube = true;
    ++cubesMade;
    return cube;
}

void EnemyManager::Update() {
    const float dt = world().time().deltaTime;
    deathSfxCoolTime -= dt;
    splitSfxCoolTime -= dt;
    hitSfxCoolTime -= dt;
    summonSfxCoolTime -= dt;
    // A negative entry is an idle slot. A pending one plays its sound in the frame that takes it
    // below zero and is idle from then on, so each request sounds once.
    for (float& delay : bossDeathSfxDelays) {
        if (delay < 0.0f) continue;
        delay -= dt;
        if (delay < 0.0f && bossDeathSfx) bossDeathSfx->Play();
    }
}

void EnemyManager::GenerateEnemyWave(int waveIndex) {
    const int stage = StageIndex();
    const UserConfig& config = Config();
    // Set before anything is spawned: CreateMonster and CreateBoss hand this value to the enemies,
    // and SummonBoss multiplies it into boss hit points.
    stageMaxHp = config.GetWaveHp(config.GetCubeHp(stage), waveIndex);

    if (waveIndex >= 11) {
        SummonBoss(9);
        return;
    }
    if (waveIndex == 10) {
        const InGameManager* flow = InGameManager::Instance;
        if (flow && flow->IsSpecialMode) {
            // Special mode always brings kind 1 and adds a second boss if the player has got far
            // enough. At currentStage 12 the candidates are 2 and 3, and one of them is drawn;
            // below stage 5 there is none and kind 1 fights alone.
            SummonBoss(1);
            // A second boss among the kinds the player has met (index 2 from stage 5, 3 from 10, ...).
            int candidates[7];
            int count = 0;
            const int currentStage = UserData::Instance().currentStage;
            for (int k = 0; k < 7; ++k)
                if (currentStage >= 5 * (k + 1)) candidates[count++] = k + 2;
            if (count > 0) SummonBoss(candidates[world().random().Range(0, count)]);
            return;
        }
        int bossIndex = BossAppearPattern(UserData::Instance().currentStage);
        // cheatBossIndex counts from 0 and the kinds from 1, hence the + 1; a negative value
        // leaves the pattern's choice in force.
        if (UserData::cheatBossIndex >= 0) bossIndex = UserData::cheatBossIndex + 1;
        SummonBoss(bossIndex);
        return;
    }
    if (waveIndex < 1) {
        engine::LogWarning("EnemyManager: no wave ", waveIndex);
        return;
    }

    // The first five waves of stage 1 are laid out by hand: wave 1 reads entry 0, and each marker
    // supplies position, direction, tier and speed. A missing layout ends the call with a warning
    // and no enemies.
    if (stage == 1 && waveIndex < 6) {
        const TutorialPointManager* layout = TutorialPointManager::Instance;
        const std::size_t entry = static_cast<std::size_t>(waveIndex - 1);
        if (!layout || entry >= layout->TutorialPointList.size()) {
            engine::LogWarning("EnemyManager: no layout for wave ", waveIndex, " of the first stage");
            return;
        }
        for (const TutorialPointController* marker : layout->TutorialPointList[entry]) {
            const engine::Transform& t = marker->transform();
            CreateMonster(1.0f, stageMaxHp, marker->startTier, t.position(), t.forward(), marker->startSpeed, true);
        }
        return;
    }

    // Waves 1 to 5 of stage 1 have returned above and wave 10 is a boss, so the table is read with
    // indices 0 to 3 for waves 6 to 9.
    const int count = stage == 1 ? NConstants::firstStageCubeCount[waveIndex - 6] : config.GetCubeCount(stage, waveIndex);
    const float speed = config.GetCubeMoveSpeed(stage, waveIndex);
    engine::Random& random = world().random();
    for (int i = 0; i < count; ++i) {
        // The draws are separate statements because C++ leaves the order of evaluation of function
        // arguments open; this way the same seed gives the same direction.
        const float r1 = random.Value();
        const float r2 = random.Value();
        const glm::vec3 dir = NormalizedOrZero(glm::vec3(r1 - 0.5f, 0.0f, r2 - 0.5f));
        // The upper bound of Range is exclusive, so wave 1 gives tier 1 only. In wave 8 the draw
        // is 1 to 8 and everything from 4 up becomes tier 4, so later waves lean towards big
        // cubes.
        const int tier = std::min(random.Range(1, waveIndex + 1), 4);
        CreateMonster(1.0f, stageMaxHp, tier, dir, speed);
    }
}

// The first draw chooses between the two z edges and the two x edges, the others the side and the
// place along it. With MapWidth 20, a is 16.5, and u2 = 0.25 gives x = 2 * 16.5 * 0.25 - 16.5 =
// -8.25.
glm::vec3 EnemyManager::RandomEdgePoint() {
    const InGameManager* flow = InGameManager::Instance;
    const float a = (flow ? flow->MapWidth : InGameManager::kDefaultMapWidth) - kEdgeInset;
    const float b = (flow ? flow->MapHeight : InGameManager::kDefaultMapHeight) - kEdgeInset;
    engine::Random& random = world().random();
    const float u1 = random.Value();
    const float u2 = random.Value();
    if (u1 > 0.5f) {
        const float z = random.Value() > 0.5f ? b : -b;
        return glm::vec3(2.0f * a * u2 - a, 0.0f, z);
    }
    const float x = u2 > 0.5f ? a : -a;
    const float u3 = random.Value();
    return glm::vec3(x, 0.0f, 2.0f * b * u3 - b);
}

// The reserve is a queue: cubes are taken from the front and returned at the back, so the
// longest-resting one is used first. When it is empty a new cube is made, so the pool grows with
// demand. The result is null only if that fails.
EnemyController* EnemyManager::CreateMonster(float splitPer, float hp, int tier, const glm::vec3& startPos,
                                             const glm::vec3& direction, float moveSpeed, bool isSummonFx) {
    EnemyController* cube = nullptr;
    if (!reserveEnemyList.empty()) {
        cube = reserveEnemyList.front();
        reserveEnemyList.erase(reserveEnemyList.begin());
    } else {
        cube = MakeCube();
        if (!cube) return nullptr;
    }
    // The reference hit points come from the current wave, not from the caller, so pieces split
    // off later are coloured on the same scale as the wave's cubes.
    cube->SetEnemyInfo(splitPer, stageMaxHp, hp, tier, startPos, direction, moveSpeed, isSummonFx);
    RegisterEnemy(cube);
    return cube;
}

void EnemyManager::CreateMonster(float splitPer, float hp, int tier, const glm::vec3& direction, float moveSpeed) {
    CreateMonster(splitPer, hp, tier, RandomEdgePoint(), direction, moveSpeed, true);
}

// Stages 5, 10 and so on up to 35 each bring a fixed boss: stage 5 gives m = 1 and kind 2, stage
// 35 kind 8. In between, the draw covers the kinds up to m + 1, so stage 7 gives 1 or 2. From
// stage 36 on it covers 1 to 8.
int EnemyManager::BossAppearPattern(int stageIndex) {
    const int m = std::min(stageIndex / 5, 7);
    if (stageIndex % 5 == 0 && stageIndex <= 35) return m + 1;
    return world().random().Range(1, m + 2);
}

// These kind numbers have their own order and are not the values of BossType: Chaser is kind 3
// here but comes first in the enum. An unknown number summons nothing.
void EnemyManager::SummonBoss(int bossIndex) {
    const UserConfig& c = Config();
    switch (bossIndex) {
        case 1: CreateBoss(1.0f, BossType::Dash, stageMaxHp * c.bossHpMgnC, c.bossMoveSpeedA); break;
        case 2: CreateBoss(1.0f, BossType::CubeShooter, stageMaxHp * c.bossHpMgnB, c.bossMoveSpeedA); break;
        case 3: CreateBoss(1.0f, BossType::Chaser, stageMaxHp * c.bossHpMgnB, c.bossMoveSpeedA); break;
        case 4: CreateBoss(1.0f, BossType::Laser, stageMaxHp * c.bossHpMgnA, c.bossMoveSpeedA); break;
        case 5: CreateBoss(1.0f, BossType::DropTheCube, stageMaxHp * c.bossHpMgnB, c.bossMoveSpeedA); break;
        case 6: CreateBoss(1.0f, BossType::Tiny, stageMaxHp * c.bossHpMgnC, 10.0f); break;
        case 7: CreateBoss(1.0f, BossType::Absorb, stageMaxHp * c.bossHpMgnA, 0.0f); break;
        case 8: CreateBoss(1.0f, BossType::Snake, stageMaxHp * c.bossHpMgnB, c.bossMoveSpeedA); break;
        case 9: CreateBoss(1.0f, BossType::ExtraGold, stageMaxHp * c.bossHpMgnC, c.bossMoveSpeedC); break;
        default: break;
    }
}

void EnemyManager::CreateBoss(float splitPer, BossType bossType, float hp, float moveSpeed) {
    // The entry point is drawn before the checks, so the random sequence advances even when no
    // boss comes in.
    const glm::vec3 entry = RandomEdgePoint();
    EnemyController* boss = enemyBoss[static_cast<int>(bossType)];
    if (!boss) {
        engine::LogWarning("EnemyManager: no object for boss kind ", static_cast<int>(bossType));
        return;
    }
    // Configuring the boss again would reset its hit points and position in the middle of its
    // fight.
    if (boss->isInEnemyList) return;  // one object per kind: it is already fighting
    boss->SetEnemyInfo(splitPer, stageMaxHp, hp, NConstants::bossTier, entry, glm::vec3(0.0f), moveSpeed, true);
    RegisterEnemy(boss);
    // The gold boss leaves battleBoss as it was, so the value still names the boss that came
    // before it. When two bosses are summoned, the later one is kept.
    if (bossType != BossType::ExtraGold) battleBoss = bossType;
}

std::string_view EnemyManager::BossTypeName(BossType type) {
    // The names are indexed by the enum value, so their order must follow BossType. A value out of
    // range gives an empty view.
    static constexpr std::array<std::string_view, kBossTypeCount> kNames{
        "Chaser", "Dash", "CubeShooter", "Laser", "DropTheCube", "Tiny", "Absorb", "Snake", "ExtraGold"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < kBossTypeCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

// An enemy can be on the list only once; a second call changes nothing. The serial rises with each
// entry, so a snapshot taken in an earlier life no longer matches the reused object.
void EnemyManager::RegisterEnemy(EnemyController* enemy) {
    if (!enemy || enemy->isInEnemyList) return;
    ++enemy->listSerial;
    enemy->isInEnemyList = true;
    enemyList.push_back(enemy);
    enemyPeak = std::max(enemyPeak, enemyList.size());
}

bool EnemyManager::Unregister(EnemyController* enemy) {
    auto it = std::find(enemyList.begin(), enemyList.end(), enemy);
    if (it == enemyList.end()) return false;
    // Erasing shifts the later entries down, so a plain loop over enemyList must not remove
    // enemies as it goes. EnemyListSnapshot is there for that.
    enemyList.erase(it);
    enemy->isInEnemyList = false;
    return true;
}

void EnemyManager::RemoveEnemy(EnemyController* enemy) {
    // Pooling and the gift depend on the enemy having been listed. A second call for the same cube
    // therefore can't put it into the reserve twice, where two spawns would share one object.
    if (enemy && Unregister(enemy)) {
        // Only the pool's own cubes go back to it: an enemy made elsewhere (a shop dummy) would
        // otherwise come back later as a wave cube.
        if (enemy->isPooledCube) reserveEnemyList.push_back(enemy);
        if (InGameManager::Instance) InGameManager::Instance->ProcessInGameGift(enemy->currentPosition);
    }
    if (enemyList.empty() && InGameManager::Instance) InGameManager::Instance->ProcessWaveFinish();

    const int talentLevel = UserData::Instance().GetTalentLevel(UserConfig::TalentType::ReinforceBuffSystem);
    if (talentLevel > 0) {
        const float roll = world().random().Value();
        // The talent's stat is a percentage: a value of 5 gives a chance of 0.05 per call. One
        // successful roll starts all three effects together.
        if (roll < Config().GetTechnologyStat(UserConfig::TalentType::ReinforceBuffSystem) * 0.01f) {
            if (TankController* tank = TankController::Instance) {
                if (TankWeaponController* weapon = tank->TankWeapon()) {
                    weapon->SetOnFrenzy();
                    weapon->SetOnRampage();
                }
                tank->SetOnEscapeSystem();
            }
        }
    }
}

// Compared with RemoveEnemy there is no return to the reserve, no gift and no talent roll, but an
// empty list still ends the wave.
void EnemyManager::RemoveEnemyWithoutReturn(EnemyController* enemy, bool isBoss) {
    (void)isBoss;
    if (enemy) Unregister(enemy);
    if (enemyList.empty() && InGameManager::Instance) InGameManager::Instance->ProcessWaveFinish();
}

void EnemyManager::EnemyReset() {
    // Each ReturnEnemy changes the list, so the loop takes the front again instead of holding an
    // iterator.
    while (!enemyList.empty()) {
        EnemyController* first = enemyList.front();
        first->ReturnEnemy();
        // An enemy kind whose ReturnEnemy failed to leave the list must not stall the loop.
        if (!enemyList.empty() && enemyList.front() == first) {
            engine::LogWarning("EnemyManager: ", first->gameObject().name(), " stayed in the enemy list");
            RemoveEnemyWithoutReturn(first, false);
        }
    }
}

void EnemyManager::AddEliminateCount() {
    if (InGameManager::Instance) InGameManager::Instance->AddEliminateCount(1);
}

// The cool time starts and the play is counted even without an audio source, so the counter tells
// how many sounds passed the throttle, not how many were heard.
void EnemyManager::PlayDeathSfx() {
    if (deathSfxCoolTime < 0.0f) {
        deathSfxCoolTime = kSfxCoolTime;
        ++deathSfxPlays;
        if (deathSfx) deathSfx->Play();
    }
}

void EnemyManager::PlayHitSfx() {
    // Requests during the cool time are dropped, not queued, so a burst of hits within 0.05 s
    // gives one sound.
    if (hitSfxCoolTime >= 0.0f) return;
    hitSfxCoolTime = kHitSfxCoolTime;
    if (hitSfx && hitSfx->clip) hitSfx->PlayOneShot(hitSfx->clip);
}

void EnemyManager::PlaySummonSfx() {
    if (summonSfxCoolTime >= 0.0f) return;
    summonSfxCoolTime = kSummonSfxCoolTime;
    if (summonSfx) summonSfx->Play();
}

void EnemyManager::PlaySplitSfx() {
    if (splitSfxCoolTime < 0.0f) {
        splitSfxCoolTime = kSfxCoolTime;
        ++splitSfxPlays;
        if (splitSfx) splitSfx->Play();
    }
}

// Takes the first idle slot, so that bosses dying shortly after one another each get their own
// delayed sound; Update plays it 0.3 s later.
void EnemyManager::PlayBossDeathSfx() {
    float* slot = &bossDeathSfxDelays[0];
    for (float& delay : bossDeathSfxDelays)
        if (delay < 0.0f) {
            slot = &delay;
            break;
        }
    *slot = kBossDeathSfxDelay;  // all taken (never in play): the first is put off
}

void EnemyManager::CheckChaserBossEmergencyRepair() {
    EnemyController* chaser = enemyBoss[static_cast<int>(BossType::Chaser)];
    const TankController* tank = TankController::Instance;
    if (!chaser || !tank || !chaser->isActiveAndEnabled()) return;
    const glm::vec3 tankPos = tank->CurrentPosition;
    const glm::vec3 bossPos = chaser->transform().position();
    if (glm::length(bossPos - tankPos) >= kChaserRepairDistance) return;
    // The boss is set at the repair distance from the tank on the side of the field's centre,
    // since pushing it outward could carry it past a wall. With the tank at (6, 0, 8) the
    // direction is (-0.6, 0, -0.8) and the boss lands at the centre.
    const glm::vec3 toCentre = NormalizedOrZero(-tankPos);
    chaser->transform().SetPosition(tankPos + toCentre * kChaserRepairDistance);
}

int EnemyManager::CheckBossClear() const {
    const int stage = UserData::Instance().currentStage;
    // Counts in blocks of five stages: 1 to 5 give 1, 6 to 10 give 2. Stage 0 is taken out first
    // because (0 - 1) / 5 truncates to 0 and would give 1.
    return stage == 0 ? 0 : (stage - 1) / 5 + 1;
}

namespace {
// Null when the slot is empty or its object lacks the component, so both callers below do nothing
// without a gold boss.
ExtraGoldBossController* ExtraGoldBoss(const std::array<EnemyController*, EnemyManager::kBossTypeCount>& bosses) {
    EnemyController* boss = bosses[static_cast<int>(EnemyManager::BossType::ExtraGold)];
    return boss ? boss->gameObject().GetComponent<ExtraGoldBossController>() : nullptr;
}
}  // namespace

void EnemyManager::AbsorbExtraBossGold() {
    if (ExtraGoldBossController* boss = ExtraGoldBoss(enemyBoss)) boss->AbsorbGold();
}

void EnemyManager::ExtraBossClear() {
    if (ExtraGoldBossController* boss = ExtraGoldBoss(enemyBoss)) boss->FinishExtraGoldWave();
}

// --- EnemyListSnapshot ---

EnemyListSnapshot::EnemyListSnapshot(EnemyManager& manager) : manager_(manager) {
    // The manager's buffers are lent out like a stack, one per nesting level, and keep their
    // capacity between uses. Snapshots must therefore end in the reverse order of their creation,
    // as local variables do. Deeper nesting falls back to the snapshot's own vector.
    if (manager.snapshotDepth < EnemyManager::kMaxSnapshotDepth) {
        buffer_ = &manager.snapshotBuffers[manager.snapshotDepth];
        ++manager.snapshotDepth;
        borrowed_ = true;
    } else {
        buffer_ = &own_;
    }
    buffer_->clear();
    // The serial is stored beside the pointer, and the iterator skips entries whose enemy has left
    // or rejoined since. Enemies that join later are not in the copy, so a blow that splits a cube
    // does not reach the new pieces in the same pass.
    for (EnemyController* enemy : manager.enemyList) buffer_->emplace_back(enemy, enemy->listSerial);
}

EnemyListSnapshot::~EnemyListSnapshot() {
    // Only a borrowed buffer raised the depth, so only that one lowers it; otherwise a lent buffer
    // would be handed out twice.
    if (borrowed_) --manager_.snapshotDepth;
}

void EnemyListSnapshot::Iterator::Skip() {
    while (at_ != end_ && !(at_->first->isInEnemyList && at_->first->listSerial == at_->second)) ++at_;
}

EnemyListSnapshot::Iterator EnemyListSnapshot::begin() const {
    return Iterator(buffer_->data(), buffer_->data() + buffer_->size());
}

EnemyListSnapshot::Iterator EnemyListSnapshot::end() const {
    const Entry* last = buffer_->data() + buffer_->size();
    return Iterator(last, last);
}

}  // namespace qs
