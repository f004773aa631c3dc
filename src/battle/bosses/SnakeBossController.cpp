/*
 * Drives a chain of cubes over a tile grid, one tile per step, towards a food cube. SetEnemyInfo
 * lays out head, body and first food; after that Update runs the cycle: BeginStep picks the next
 * tiles, the move is interpolated over several frames, and EndHeadStep commits the head's tile and
 * deals with the food. The tile marks are scratch data, rebuilt before a free tile is drawn, while
 * the tiles stored for head and segments are the lasting state. A stored cube pointer counts only
 * together with the serial noted at its creation.
 */
#include "battle/bosses/SnakeBossController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/geometric.hpp>

#include "battle/CrowdControlManager.h"
#include "battle/EnemyManager.h"
#include "battle/InGameManager.h"
#include "battle/bosses/BossConfig.h"
#include "core/UserConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "shell/MobileSocialPlatformManager.h"
#include "tank/TankController.h"

namespace qs {

namespace {

// Directions are compared with == against these constants, so a course has to be exactly one of
// them. A vector that is slightly off, or zero, falls into the last branch: LocateChildren treats
// it as -x, FindTarget as -z.
const glm::vec3 kPlusX{1.0f, 0.0f, 0.0f};
const glm::vec3 kMinusX{-1.0f, 0.0f, 0.0f};
const glm::vec3 kPlusZ{0.0f, 0.0f, 1.0f};
const glm::vec3 kMinusZ{0.0f, 0.0f, -1.0f};

// The direction of a one-tile move from (fx, fz) to (tx, tz); rows grow towards -z.
glm::vec3 StepDirection(int fx, int fz, int tx, int tz) {
    if (tx > fx) return kPlusX;
    if (tx < fx) return kMinusX;
    if (tz < fz) return kPlusZ;
    if (tz > fz) return kMinusZ;
    return glm::vec3(0.0f);
}

}  // namespace

void SnakeBossController::OnCloned(const engine::CloneMap& map) {
    EnemyController::OnCloned(map);
    eatSfx = map.Remap(eatSfx);
}

// The pointer alone is not enough, since a returned cube can be in use again as another enemy; its
// listSerial then differs from the noted one.
bool SnakeBossController::IsAlive(const EnemyController* part, std::uint32_t serial) {
    return part && part->isInEnemyList && part->listSerial == serial && part->IsEnabled;
}

// Tile (0, 0) is centred at x = -12, z = 10 and the last one, (6, 5), at x = 12, z = -10.
glm::vec3 SnakeBossController::Center(int x, int z) const {
    return glm::vec3(2.0f - POS_X + 4.0f * static_cast<float>(x), 0.0f, POS_Z - 2.0f - 4.0f * static_cast<float>(z));
}

SnakeBossController::TileType SnakeBossController::TypeAt(int x, int z) const {
    // Tiles off the grid, and a grid not yet built, read as occupied, so a search for a free
    // neighbour passes them over.
    if (!InGrid(x, z) || tile.empty()) return TileType::Boss;
    return tile[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)].tileType;
}

void SnakeBossController::TileSetting() {
    tile.assign(static_cast<std::size_t>(TILE_X), std::vector<TileIndex>(static_cast<std::size_t>(TILE_Z)));
    for (int i = 0; i < TILE_X; ++i)
        for (int j = 0; j < TILE_Z; ++j) {
            TileIndex& t = tile[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            t.index_x = i;
            t.index_z = j;
            t.centerPos = Center(i, j);
            t.tileType = TileType::None;
        }
}

// Counts 4-unit tiles from the centre of tile (0, 0); the absolute value lets rows count upwards
// although z falls. The point x = 4, z = -6 is 16 units away on both axes and gives tile (4, 4).
void SnakeBossController::GetIndex(const glm::vec3& pos, int& x, int& z) const {
    const glm::vec3 origin = Center(0, 0);
    x = static_cast<int>(std::fabs(pos.x - origin.x)) / 4;
    z = static_cast<int>(std::fabs(pos.z - origin.z)) / 4;
    x = std::clamp(x, 0, TILE_X - 1);
    z = std::clamp(z, 0, TILE_Z - 1);
}

void SnakeBossController::TileTypeReset() {
    for (auto& column : tile)
        for (TileIndex& t : column) t.tileType = TileType::None;
}

bool SnakeBossController::GetEmptyTile(int& x, int& z) {
    int free = 0;
    for (const auto& column : tile)
        for (const TileIndex& t : column) free += t.tileType == TileType::None ? 1 : 0;
    if (free == 0) return false;
    // Counting first and then walking to the chosen one gives every free tile the same chance:
    // with pick = 2 the walk passes two free tiles and returns the third.
    int pick = world().random().Range(0, free);
    for (const auto& column : tile)
        for (const TileIndex& t : column) {
            if (t.tileType != TileType::None) continue;
            if (pick-- == 0) {
                x = t.index_x;
                z = t.index_z;
                return true;
            }
        }
    return false;
}

// Tries the tile straight behind first and turns to a side neighbour if that one is taken or off
// the grid. The returned direction lets the next call continue from the new tile.
glm::vec3 SnakeBossController::LocateChildren(const glm::vec3& direction, int& x, int& z) const {
    const int ox = x;
    const int oz = z;
    auto isFree = [&](int cx, int cz) { return InGrid(cx, cz) && TypeAt(cx, cz) == TileType::None; };
    int nx = ox;
    int nz = oz;
    auto stepS = [&] {
        if (ox == 0)
            nx = 1;
        else if (isFree(ox - 1, oz))
            nx = ox - 1;
        else
            nx = ox + 1;
        nz = oz;
    };
    auto stepZ = [&] {
        nx = ox;
        if (oz != 0)
            nz = isFree(ox, oz - 1) ? oz - 1 : oz + 1;
        else
            nz = 1;
    };
    if (direction == kPlusZ) {
        if (isFree(ox, oz + 1))
            nz = oz + 1;
        else
            stepS();
    } else if (direction == kMinusZ) {
        if (isFree(ox, oz - 1))
            nz = oz - 1;
        else
            stepS();
    } else if (direction == kPlusX) {
        if (isFree(ox - 1, oz))
            nx = ox - 1;
        else
            stepZ();
    } else {
        if (isFree(ox + 1, oz))
            nx = ox + 1;
        else
            stepZ();
    }
    // The fallback tiles are taken untested and can lie off the grid at its last column or
    // row: then the first free neighbour (or any neighbour on the grid) serves instead.
    if (!InGrid(nx, nz)) {
        const int around[4][2] = {{ox, oz + 1}, {ox, oz - 1}, {ox - 1, oz}, {ox + 1, oz}};
        bool found = false;
        for (const auto& n : around)
            if (isFree(n[0], n[1])) {
                nx = n[0];
                nz = n[1];
                found = true;
                break;
            }
        if (!found)
            for (const auto& n : around)
                if (InGrid(n[0], n[1])) {
                    nx = n[0];
                    nz = n[1];
                    break;
                }
    }
    x = nx;
    z = nz;
    return StepDirection(nx, nz, ox, oz);
}

// The segment is returned even when no cube could be created; its null part then fails IsAlive,
// and the next CutBody ends the body there.
SnakeBossController::SnakeChild SnakeBossController::MakeSegment(int x, int z, const glm::vec3& dir, int tierValue,
                                                                 float hpValue, bool summon, int head) {
    SnakeChild c;
    c.current_x = c.next_x = x;
    c.current_z = c.next_z = z;
    c.head = head;
    c.dir = dir;
    if (EnemyManager* enemies = EnemyManager::Instance) {
        c.part = enemies->CreateMonster(splitPercentage, hpValue, tierValue, Center(x, z), dir, 0.0f, summon);
        if (c.part) {
            c.part->IsEnabled = true;
            c.part->IsMove = false;
            c.serial = c.part->listSerial;
        }
    }
    // Marked at once, so that the next LocateChildren call sees this tile as taken.
    if (InGrid(x, z)) tile[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)].tileType = TileType::Boss;
    return c;
}

// Builds the body from the head backwards, each call starting from the tile and direction the last
// one left. With the tank out of the way, a head on (0, 2) moving +x gets its segments on (0, 1),
// (0, 0), (1, 0) and (2, 0): nothing lies behind column 0, so the body bends along the walls.
void SnakeBossController::CreateChildren() {
    children.clear();
    int x = boss_x;
    int z = boss_z;
    glm::vec3 dir = direction;
    for (int i = 0; i < 4; ++i) {
        dir = LocateChildren(dir, x, z);
        const int tierValue = i < 2 ? 4 : 3;
        const float hpValue = i == 0 ? 0.25f * maxHp : childMaxHp;
        children.push_back(MakeSegment(x, z, dir, tierValue, hpValue, true, i - 1));
    }
}

void SnakeBossController::CreateTargetChild() {
    if (!children.empty()) {
        const SnakeChild& last = children.back();
        // The next tile, not the current one: EndHeadStep can call this before Update has moved
        // the segments' current tiles on, so the tail's place is the one it is stepping to.
        int x = last.next_x;
        int z = last.next_z;
        const glm::vec3 headDir = direction;  // a copy: the head keeps its own
        LocateChildren(headDir, x, z);
        const glm::vec3 lastDir = last.dir;
        const int leader = static_cast<int>(children.size()) - 1;
        children.push_back(MakeSegment(x, z, lastDir, 2, childMaxHp, false, leader));
        return;
    }
    int x = boss_x;
    int z = boss_z;
    LocateChildren(next_direction, x, z);
    children.push_back(MakeSegment(x, z, next_direction, 2, 0.25f * maxHp, false, -1));
}

void SnakeBossController::MarkTank() {
    const TankController* tank = TankController::Instance;
    if (!tank) return;
    const glm::vec3 p = tank->CurrentPosition;
    const InGameManager* flow = InGameManager::Instance;
    const float w = flow ? flow->MapWidth : InGameManager::kDefaultMapWidth;
    const float h = flow ? flow->MapHeight : InGameManager::kDefaultMapHeight;
    // GetIndex clamps, so a tank outside the map would otherwise mark an edge tile it does not
    // stand on.
    if (std::fabs(p.x) > w || std::fabs(p.z) > h) return;
    int x = 0;
    int z = 0;
    GetIndex(p, x, z);
    tile[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)].tileType = TileType::Tank;
}

// If the grid is full or no cube is created, target stays null, target_x and target_z keep their
// old values for FindTarget to steer by, and EndHeadStep tries again after the next step.
void SnakeBossController::RandomTarget() {
    target = nullptr;
    TileTypeReset();
    auto mark = [&](int x, int z) {
        if (InGrid(x, z)) tile[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)].tileType = TileType::Boss;
    };
    mark(boss_x, boss_z);
    for (const SnakeChild& c : children) mark(c.current_x, c.current_z);
    MarkTank();
    int x = 0;
    int z = 0;
    if (GetEmptyTile(x, z)) {
        const UserConfig& config = Config();
        const int stage = Stage();
        EnemyManager* enemies = EnemyManager::Instance;
        EnemyController* food =
            enemies ? enemies->CreateMonster(splitPercentage, config.GetWaveHp(config.GetCubeHp(stage), 10), 2,
                                             Center(x, z), glm::vec3(0.0f), config.GetCubeMoveSpeed(stage, 10), true)
                    : nullptr;
        if (food) {
            food->IsEnabled = true;
            food->IsMove = false;
            target = food;
            targetSerial = food->listSerial;
            target_x = x;
            target_z = z;
            tile[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)].tileType = TileType::Target;
        }
    }
    invincibilityTime = kReleaseInvincibility;
}

// The head keeps its course while the food lies ahead and otherwise turns by 90 degrees; it does
// not reverse. From (3, 2) moving +x with food on (1, 2) it goes over (3, 1), (2, 1) and (1, 1) to
// (1, 2). The tile marks are not read here, so neither body nor tank changes the route.
void SnakeBossController::FindTarget() {
    int nx = boss_x;
    int nz = boss_z;
    glm::vec3 nd = direction;
    auto ruleX = [&] {
        if (target_x < boss_x || boss_x == TILE_X - 1) {
            nx = boss_x - 1;
            nd = kMinusX;
        } else {
            nx = boss_x + 1;
            nd = kPlusX;
        }
    };
    auto ruleT = [&] {
        if (boss_z >= target_z && boss_z != 0) {
            nz = boss_z - 1;
            nd = kPlusZ;
        } else {
            nz = boss_z + 1;
            nd = kMinusZ;
        }
    };
    if (direction == kPlusX) {
        if (target_x > boss_x) {
            nx = boss_x + 1;
            nd = kPlusX;
        } else {
            ruleT();
        }
    } else if (direction == kMinusX) {
        if (target_x < boss_x) {
            nx = boss_x - 1;
            nd = kMinusX;
        } else {
            ruleT();
        }
    } else if (direction == kPlusZ) {
        if (target_z < boss_z) {
            nz = boss_z - 1;
            nd = kPlusZ;
        } else {
            ruleX();
        }
    } else {
        if (target_z > boss_z) {
            nz = boss_z + 1;
            nd = kMinusZ;
        } else {
            ruleX();
        }
    }
    next_x = std::clamp(nx, 0, TILE_X - 1);
    next_z = std::clamp(nz, 0, TILE_Z - 1);
    next_direction = nd;
}

void SnakeBossController::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                       const glm::vec3& startPos, const glm::vec3& dir, float speed, bool isSummonFx) {
    (void)tierValue;
    (void)startPos;
    (void)dir;
    (void)isSummonFx;
    CancelInvoke();
    StopAllRoutines();
    TileSetting();
    engine::Random& random = world().random();
    // The start tile lies on the rim: half the time in the first or last column, otherwise in the
    // first or last row.
    if (random.Value() < 0.5f) {
        boss_x = random.Value() < 0.5f ? 0 : TILE_X - 1;
        boss_z = random.Range(0, TILE_Z);
    } else {
        boss_z = random.Value() < 0.5f ? 0 : TILE_Z - 1;
        boss_x = random.Range(0, TILE_X);
    }
    next_x = boss_x;
    next_z = boss_z;
    tile[static_cast<std::size_t>(boss_x)][static_cast<std::size_t>(boss_z)].tileType = TileType::Boss;

    ArriveAsBoss(splitPer, stageMaxHpValue, hpValue, Center(boss_x, boss_z), speed);
    // The head steps from tile to tile by itself; the cube's drifting stays off.
    IsMove = false;
    childMaxHp = stageMaxHpValue;
    if (random.Value() < 0.5f)
        direction = random.Value() < 0.5f ? kPlusX : kMinusX;
    else
        direction = random.Value() < 0.5f ? kPlusZ : kMinusZ;
    next_direction = direction;
    facesDirection = false;  // it turns to its step's direction itself (Update)
    AttackDamage = Config().GetBossDamage(Config().bossDmgMgnB);
    eaten = 0;
    stepsTaken = 0;
    headStepT = -1.0f;
    target = nullptr;

    // While isTween is true Update begins no step, so the snake stands still until StartIsTween
    // clears it.
    isTween = true;
    Invoke([this] { StartIsTween(); }, kStartDelay);

    // The order matters: head and tank are marked first so that the body's search sees their tiles
    // as taken, and the food comes last because its tile is drawn from those the body leaves free.
    TileTypeReset();
    tile[static_cast<std::size_t>(boss_x)][static_cast<std::size_t>(boss_z)].tileType = TileType::Boss;
    MarkTank();
    CreateChildren();
    RandomTarget();
}

// FindTarget sets next_direction but leaves direction alone, so the first segment can still take
// over the head's old course. With the head on (3, 2) and segments on (2, 2) and (1, 2), a step to
// (4, 2) sends them to (3, 2) and (2, 2).
void SnakeBossController::BeginStep() {
    isTween = true;
    FindTarget();
    headFrom = transform().position();
    headStepT = 0.0f;
    // Each segment steps onto the tile its leader stands on now and takes over the leader's
    // direction as it was before this step.
    int leaderX = boss_x;
    int leaderZ = boss_z;
    glm::vec3 leaderDir = direction;
    for (SnakeChild& c : children) {
        const int ownX = c.current_x;
        const int ownZ = c.current_z;
        const glm::vec3 ownDir = c.dir;
        c.next_x = leaderX;
        c.next_z = leaderZ;
        c.dir = leaderDir;
        if (c.part && IsAlive(c.part, c.serial)) {
            c.part->direction = leaderDir;
            c.from = c.part->transform().position();
        }
        c.stepT = 0.0f;
        leaderX = ownX;
        leaderZ = ownZ;
        leaderDir = ownDir;
    }
}

void SnakeBossController::EndHeadStep() {
    isTween = false;
    headStepT = -1.0f;
    boss_x = next_x;
    boss_z = next_z;
    direction = next_direction;
    ++stepsTaken;
    // The food may have been destroyed during this step; reaching its tile still counts as eating,
    // and the serial test below keeps ReturnEnemy away from a reused cube.
    const bool onFood = target && boss_x == target_x && boss_z == target_z;
    if (onFood) {
        if (IsAlive(target, targetSerial) || (target->isInEnemyList && target->listSerial == targetSerial))
            target->ReturnEnemy();
        target = nullptr;
        ++eaten;
        if (eatSfx) eatSfx->Play();
        if (static_cast<int>(children.size()) < BossConfig::snake_maxChildNum) {
            TileTypeReset();
            CreateTargetChild();
        }
        RandomTarget();
    } else if (!target || !IsAlive(target, targetSerial)) {
        RandomTarget();
    }
}

void SnakeBossController::FreeSegments(std::size_t from, bool cancelTweens) {
    const float speed = Config().GetCubeMoveSpeed(Stage(), 7);
    for (std::size_t i = children.size(); i-- > from;) {
        SnakeChild& c = children[i];
        // A cube that has left the list or been reused is not touched, but its entry still goes
        // with the resize.
        if (!c.part || !c.part->isInEnemyList || c.part->listSerial != c.serial) continue;
        if (cancelTweens) c.stepT = -1.0f;
        c.part->FreeToMove(RandomDirection(), speed);
    }
    children.resize(from);
}

// The first dead segment sets the cut: if index 2 of six is gone, 3, 4 and 5 are set free while 0
// and 1 remain. The scan must stop there, because FreeSegments has shortened the vector.
void SnakeBossController::CutBody() {
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!IsAlive(children[i].part, children[i].serial)) {
            FreeSegments(i, true);
            return;
        }
    }
}

void SnakeBossController::Update() {
    BossEnemyController::Update();
    if (!IsEnabled) return;
    const float dt = world().time().deltaTime;
    // A stun (a touch of the tank, or a status effect) holds the head; a slow stretches its steps.
    const float slow = crowdControlMgr ? crowdControlMgr->GetCrowdControlMoveSpeed() : 1.0f;
    const bool held = paralyzeDuration >= 0.0f || slow <= 0.0f;
    if (!isTween) BeginStep();
    if (headStepT >= 0.0f && !held) {
        // At full speed a frame of 0.02 s adds 0.04, so a step takes about 25 such frames; slow =
        // 0.5 doubles that. The cap at 1 keeps the head from running past the tile centre.
        headStepT = std::min(headStepT + dt * slow / kStepTime, 1.0f);
        const glm::vec3 to = Center(next_x, next_z);
        transform().SetPosition(headFrom + (to - headFrom) * headStepT);
        currentPosition = transform().position();
        if (headStepT >= 1.0f) EndHeadStep();
    }
    // Segments advance by plain time, so they finish their step even while the head is held. The
    // loop has to come after EndHeadStep, which may append to children and so invalidate
    // references into it.
    for (SnakeChild& c : children) {
        if (c.stepT < 0.0f) continue;
        c.stepT = std::min(c.stepT + dt / kStepTime, 1.0f);
        if (c.part && IsAlive(c.part, c.serial)) {
            const glm::vec3 to = Center(c.next_x, c.next_z);
            c.part->transform().SetPosition(c.from + (to - c.from) * c.stepT);
            c.part->currentPosition = c.part->transform().position();
        }
        if (c.stepT >= 1.0f) {
            c.stepT = -1.0f;
            c.current_x = c.next_x;
            c.current_z = c.next_z;
        }
    }
    CutBody();
    FaceTowards(headStepT >= 0.0f ? next_direction : direction, dt);
}

void SnakeBossController::FixedUpdate() {
    // Only the cached position: the head never bounces or chases.
    if (IsEnabled) currentPosition = transform().position();
}

void SnakeBossController::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    (void)attackDir;
    if (!ApplyBossDamage(value)) return;
    if (isFlicking) HitFlicking();
    if (hp > 0.0f) return;
    // The body outlives the head as free cubes: taken before ReturnEnemy forgets it.
    std::vector<SnakeChild> body = std::move(children);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. FreeSegments
    // works on children, which is why the body is put back after Die.
    children.clear();
    Die(2.0f);
    children = std::move(body);
    FreeSegments(0, false);
    MobileSocialPlatformManager::ReportBossDefeat(kDefeatAchievement);
}

void SnakeBossController::OnCollisionToTank(const glm::vec3& dir) {
    (void)dir;
    currentMoveSpeed = 0.0f;
    SetParalyze(kContactStun);
}

void SnakeBossController::ReturnEnemy() {
    gameObject().SetActive(false);
    IsEnabled = false;
    CancelInvoke();
    StopAllRoutines();
    headStepT = -1.0f;
    // The food goes with the snake, unless its cube has left the list or now serves as another
    // enemy.
    if (target && target->isInEnemyList && target->listSerial == targetSerial) target->ReturnEnemy();
    target = nullptr;
    // Segments left in the list (battle end) are the registry's to return; the snake lets go.
    children.clear();
    BossEnemyController::ReturnEnemy();
}

}  // namespace qs
