#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace qs {

class EnemyController;

// The scene-wide registry of every enemy in the battle and the wave generator: how many cubes a
// wave has, where they enter, how fast and how strong they are, the scripted layout of the first
// stage, the boss of a boss wave, the pool of cube objects, the wave-end report to the battle
// flow, and the enemies' death and split sounds.
//
// Ownership: the cube objects are children of the manager's object and live as long as it;
// EnemyList and the reserve hold non-owning pointers. Boss objects are owned by the scene.
class EnemyManager : public engine::Behaviour {
public:
    enum class BossType { Chaser = 0, Dash, CubeShooter, Laser, DropTheCube, Tiny, Absorb, Snake, ExtraGold, Count };
    static constexpr int kBossTypeCount = static_cast<int>(BossType::Count);
    // The kind's own name ("Chaser" … "ExtraGold"); "" for Count or a value out of range.
    static std::string_view BossTypeName(BossType type);
    static constexpr int kInitialPoolSize = 150;

    static EnemyManager* Instance;

    engine::GameObject* cubeTemplate = nullptr;  // carries an EnemyController; set before Awake
    float stageMaxHp = 0.0f;                     // reference hit points of the current wave
    std::vector<EnemyController*> reserveEnemyList;  // idle pooled cubes, first out first
    // The boss kind that came to this battle's boss wave (the extra gold boss does not count);
    // Count when none yet. The battle flow resets it at every battle start.
    BossType battleBoss = BossType::Count;
    std::array<EnemyController*, kBossTypeCount> enemyBoss{};  // one object per BossType (null: none summoned)
    engine::AudioSource* deathSfx = nullptr;
    engine::AudioSource* splitSfx = nullptr;
    engine::AudioSource* bossDeathSfx = nullptr;
    engine::AudioSource* hitSfx = nullptr;
    engine::AudioSource* summonSfx = nullptr;
    float deathSfxCoolTime = 0.0f;
    float splitSfxCoolTime = 0.0f;
    float hitSfxCoolTime = 0.0f;
    float summonSfxCoolTime = 0.0f;

    // Every enemy taking part in the battle now (cubes and bosses). Scans that may kill or
    // split enemies iterate an EnemyListSnapshot instead of this list.
    const std::vector<EnemyController*>& EnemyList() const { return enemyList; }

    // Fills wave waveIndex of InGameManager::StageIndex (0.5 s after the wave starts).
    void GenerateEnemyWave(int waveIndex);
    // Rents a cube (or makes one when the pool is empty), configures and registers it.
    EnemyController* CreateMonster(float splitPer, float hp, int tier, const glm::vec3& startPos,
                                   const glm::vec3& direction, float moveSpeed, bool isSummonFx);
    // The same at a random point on the battlefield's edge, with the summon effect.
    void CreateMonster(float splitPer, float hp, int tier, const glm::vec3& direction, float moveSpeed);
    // bossIndex 1..9 (see BossAppearPattern); other values summon nothing.
    void SummonBoss(int bossIndex);
    // The boss index of a stage's boss wave: fixed on multiples of 5 up to 35, else drawn among
    // the kinds met so far.
    int BossAppearPattern(int stageIndex);
    void CreateBoss(float splitPer, BossType bossType, float hp, float moveSpeed);

    // Adds an enemy that is configured elsewhere (bosses' own parts, shop dummies).
    void RegisterEnemy(EnemyController* enemy);
    // A cube leaves the battle: back to the reserve (cubes of the pool only), gift chance, talent
    // draw, wave end.
    void RemoveEnemy(EnemyController* enemy);
    // An unpooled enemy leaves the battle: wave end only. isBoss has no effect.
    void RemoveEnemyWithoutReturn(EnemyController* enemy, bool isBoss);
    // Returns every enemy without effects or gold (the end of a battle).
    void EnemyReset();
    // One elimination for the battle flow (gold and count).
    void AddEliminateCount();

    void PlayDeathSfx();
    // A bullet's hit (at most one per 0.05 s) and a wave's summoning (one per 0.2 s, so a wave
    // of cubes rising together is one sound).
    void PlayHitSfx();
    void PlaySummonSfx();
    void PlaySplitSfx();
    // 0.3 s later.
    void PlayBossDeathSfx();
    // Moves the chaser boss 10 units away from a tank that is being repaired next to it.
    void CheckChaserBossEmergencyRepair();
    // Number of five-stage blocks begun by the player (achievements).
    int CheckBossClear() const;
    // The extra gold wave's end: the golden boss explodes (ExtraBossClear), and 1 s later the
    // coins and gears it dropped fly into the tank (AbsorbExtraBossGold).
    void AbsorbExtraBossGold();
    void ExtraBossClear();

    // A uniform point on the border of the rectangle ±(MapWidth − 3.5) × ±(MapHeight − 3.5).
    glm::vec3 RandomEdgePoint();

    // Sounds actually started (the cool-down lets one through per 0.04 s).
    int deathSfxPlays = 0;
    int splitSfxPlays = 0;

    // Pool watermarks for the battle-end log line: cube objects made since creation (the pool's
    // size, as it only grows when dry) and the most enemies registered at once since the last
    // ResetPeaks.
    int cubesMade = 0;
    std::size_t enemyPeak = 0;
    void ResetPeaks() { enemyPeak = enemyList.size(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class EnemyListSnapshot;
    EnemyController* MakeCube();
    bool Unregister(EnemyController* enemy);

    std::vector<EnemyController*> enemyList;
    // Reused snapshot buffers, one per nesting level of scans (fixed, so nested snapshots
    // never move an outer one's buffer).
    static constexpr std::size_t kMaxSnapshotDepth = 8;
    std::array<std::vector<std::pair<EnemyController*, std::uint32_t>>, kMaxSnapshotDepth> snapshotBuffers;
    std::size_t snapshotDepth = 0;
    // s until each pending boss death sound; < 0 when the slot is free. Two bosses of the
    // challenge mode may die within 0.3 s of each other: each gets its sound.
    std::array<float, 4> bossDeathSfxDelays{-1.0f, -1.0f, -1.0f, -1.0f};
};

// A copy of EnemyList taken when constructed, for scans whose hits may kill, split or release
// enemies. Iterating it visits each enemy that was in the list at the start exactly once, and
// skips one that has left the list since (or left and came back as a new cube from the pool);
// enemies added during the scan are not visited. Scans may nest. Reuses the manager's buffers,
// so it allocates nothing once warm. Must not outlive the manager.
//
//     for (EnemyController* enemy : EnemyListSnapshot(*EnemyManager::Instance)) { ... }
class EnemyListSnapshot {
public:
    explicit EnemyListSnapshot(EnemyManager& manager);
    ~EnemyListSnapshot();
    EnemyListSnapshot(const EnemyListSnapshot&) = delete;
    EnemyListSnapshot& operator=(const EnemyListSnapshot&) = delete;

    using Entry = std::pair<EnemyController*, std::uint32_t>;

    class Iterator {
    public:
        Iterator(const Entry* at, const Entry* end) : at_(at), end_(end) { Skip(); }
        EnemyController* operator*() const { return at_->first; }
        Iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void Skip();
        const Entry* at_;
        const Entry* end_;
    };

    Iterator begin() const;
    Iterator end() const;
    // Entries recorded, including ones that have left since.
    std::size_t recordedCount() const { return buffer_->size(); }

private:
    EnemyManager& manager_;
    std::vector<Entry>* buffer_;
    std::vector<Entry> own_;  // used only when scans nest deeper than the manager's buffers
    bool borrowed_ = false;
};

}  // namespace qs
