#pragma once

#include <cstdint>
#include <vector>

#include "battle/bosses/BossEnemyController.h"

namespace engine {
class AudioSource;
}

namespace qs {

// The Snake boss: a head followed by a body of ordinary cubes, stepping one tile of a 7 × 6
// grid of 4-unit tiles every 0.5 s towards a food cube. Eating it grows the body by one
// segment (at most 15) and a new food cube appears on a free tile. Destroying a segment cuts
// the body there: everything behind it breaks loose as free cubes. Only the head carries the
// boss's hit points; when it dies the whole body breaks loose. Touching the tank stops the
// head for 1 s (its segments finish their step and wait).
class SnakeBossController : public BossEnemyController {
public:
    static constexpr float POS_X = 14.0f;
    static constexpr float POS_Z = 12.0f;
    static constexpr float kStepTime = 0.5f;   // s per tile
    static constexpr float kStartDelay = 1.5f; // s after the arrival before the first step
    static constexpr int kDefeatAchievement = 7;

    enum class TileType { Target = 0, Boss = 1, Tank = 2, None = 3 };

    struct TileIndex {
        int index_x = 0;
        int index_z = 0;
        glm::vec3 centerPos{0.0f};
        TileType tileType = TileType::None;
    };

    // One body segment: the tile it stands on, the tile of the step under way, its cube, and
    // the segment in front of it (-1: the head).
    struct SnakeChild {
        int current_x = 0, current_z = 0;
        int next_x = 0, next_z = 0;
        EnemyController* part = nullptr;
        std::uint32_t serial = 0;  // the cube's list serial when it joined, to tell it from a reused cube
        int head = -1;
        glm::vec3 dir{0.0f};  // its movement direction (the one it took over)
        glm::vec3 from{0.0f};
        float stepT = -1.0f;  // 0..1 through its step; < 0 when standing
    };

    int TILE_X = static_cast<int>(POS_X * 2.0f) / 4;
    int TILE_Z = static_cast<int>(POS_Z * 2.0f) / 4;
    std::vector<std::vector<TileIndex>> tile;  // by column, then row
    std::vector<SnakeChild> children;          // from the head backwards
    EnemyController* target = nullptr;         // the food cube, or none
    std::uint32_t targetSerial = 0;
    glm::vec3 next_direction{0.0f};
    int target_x = 0, target_z = 0;
    int boss_x = 0, boss_z = 0;
    int next_x = 0, next_z = 0;
    bool isTween = true;
    float childMaxHp = 0.0f;
    int eaten = 0;       // food cubes eaten since the arrival
    int stepsTaken = 0;  // head steps since the arrival
    engine::AudioSource* eatSfx = nullptr;

    void SetEnemyInfo(float splitPer, float stageMaxHp, float hp, int tier, const glm::vec3& startPos,
                      const glm::vec3& direction, float speed, bool isSummonFx) override;
    void AddHp(float value, bool isFlicking, const glm::vec3& attackDir) override;
    void OnCollisionToTank(const glm::vec3& dir) override;
    void ReturnEnemy() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

    // The grid with every tile free.
    void TileSetting();
    // Tile indices of a point (clamped into the grid).
    void GetIndex(const glm::vec3& pos, int& x, int& z) const;
    // Every tile free.
    void TileTypeReset();
    // A uniform random free tile; false when none is free.
    bool GetEmptyTile(int& x, int& z);
    // Places a tile behind the element at (x, z) that moves along `direction`: (x, z) become
    // the new tile, and the result is the direction from it to the old one. Stays in the grid.
    glm::vec3 LocateChildren(const glm::vec3& direction, int& x, int& z) const;
    void CreateChildren();
    void CreateTargetChild();
    void RandomTarget();
    void FindTarget();
    void StartIsTween() { isTween = false; }

    // Whether the segment's cube is still the one that joined the body and still fights.
    static bool IsAlive(const EnemyController* part, std::uint32_t serial);
    bool InGrid(int x, int z) const { return x >= 0 && x < TILE_X && z >= 0 && z < TILE_Z; }
    glm::vec3 Center(int x, int z) const;
    TileType TypeAt(int x, int z) const;

private:
    void BeginStep();
    void EndHeadStep();
    void CutBody();
    // Sets segments [from, end) loose as free cubes, tail first.
    void FreeSegments(std::size_t from, bool cancelTweens);
    SnakeChild MakeSegment(int x, int z, const glm::vec3& dir, int tierValue, float hpValue, bool summon, int head);
    void MarkTank();
    glm::vec3 headFrom{0.0f};
    float headStepT = -1.0f;  // 0..1 through the head's step; < 0 when standing
};

}  // namespace qs
