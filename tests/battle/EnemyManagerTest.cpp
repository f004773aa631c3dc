/*
 * Tests the enemy manager from the start of a wave to its end: what a wave spawns and where, which
 * boss comes, how enemies leave, and how the pool takes them back. GenerateEnemyWave fills the
 * live list, hits and contacts empty it again, and the flow is told once nothing is left. The
 * snapshot tests cover loops over that list while it changes underneath them. The last part covers
 * the gift drawn when enemies are removed and a dummy that stays out of the pool. Random rules are
 * checked by repeated draws, so their loop counts matter for reliability.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/InGameGiftController.h"
#include "battle/TutorialPointController.h"
#include "core/NConstants.h"

namespace qs::test {
namespace {

TEST(WaveGeneration, FirstStageScriptedWavesPlaceTheirMarkers) {
    BattleWorld b;
    b.flow->StageIndex = 1;
    ASSERT_EQ(b.tutorial->TutorialPointList.size(), 5u);
    for (int wave = 1; wave <= 5; ++wave) {
        SCOPED_TRACE(wave);
        const auto& markers = b.tutorial->TutorialPointList[wave - 1];
        // The marker list is compared with the scene's own children, so a marker missing from the
        // list is noticed.
        const engine::Transform* waveObject = b.tutorial->transform().Find("Wave" + std::to_string(wave));
        ASSERT_NE(waveObject, nullptr);
        EXPECT_EQ(markers.size(), waveObject->childCount());
        b.enemies->GenerateEnemyWave(wave);
        const auto& list = b.enemies->EnemyList();
        ASSERT_EQ(list.size(), markers.size());
        // Enemies are created in the order of the markers, so entry i of the list belongs to
        // marker i and takes its tier, place and forward direction.
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->tier, markers[i]->startTier);
            const glm::vec3 at = list[i]->transform().position();
            const glm::vec3 want = markers[i]->transform().position();
            EXPECT_FLOAT_EQ(at.x, want.x);
            EXPECT_FLOAT_EQ(at.z, want.z);
            const glm::vec3 forward = markers[i]->transform().forward();
            EXPECT_NEAR(list[i]->direction.x, forward.x, 1e-5f);
            EXPECT_NEAR(list[i]->direction.z, forward.z, 1e-5f);
            EXPECT_FLOAT_EQ(list[i]->hp, b.config.GetWaveHp(b.config.GetCubeHp(1), wave));
            EXPECT_FALSE(list[i]->IsEnabled);  // summoned
        }
        // Empties the list before the next wave. Leftover cubes would spoil both the count and the
        // pairing by index.
        b.enemies->EnemyReset();
    }
}

// The border is a rectangle from -11.5 to 11.5 in x and from -8.5 to 8.5 in z, on the ground. (3,
// 0, 8.5) lies on a long side and (11.5, 0, -2) on a short one. (11.5, 0, 9) is refused, because
// it runs past the end of the short side. A corner satisfies both tests.
bool OnEntryBorder(const glm::vec3& p) {
    const float a = 11.5f, b = 8.5f, e = 1e-4f;
    const bool longSide = std::fabs(std::fabs(p.z) - b) < e && std::fabs(p.x) <= a + e;
    const bool shortSide = std::fabs(std::fabs(p.x) - a) < e && std::fabs(p.z) <= b + e;
    return (longSide || shortSide) && p.y == 0.0f;
}

// Random waves: how many cubes, their tiers (never above the wave number, never above 4) and
// that every one enters on the border of the entry rectangle.
TEST(WaveGeneration, RandomWavesCountTierAndEntry) {
    struct Case {
        int stage, wave;
        int count;  // -1: the balance's cube count
    };
    // Waves 6 to 9 of the first stage have fixed sizes that are spelled out here. The other rows
    // ask the balance, so they follow it when it is retuned.
    const Case cases[] = {{1, 6, 5}, {1, 7, 6}, {1, 8, 6}, {1, 9, 7}, {2, 1, -1}, {3, 2, -1},
                          {7, 3, -1}, {12, 5, -1}, {40, 9, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " wave " << c.wave);
        // The seed comes from the row, for example 1205 for stage 12 and wave 5, so every row has
        // its own draws and a failure can be repeated.
        BattleWorld b(static_cast<std::uint64_t>(c.stage * 100 + c.wave));
        b.flow->StageIndex = c.stage;
        b.enemies->GenerateEnemyWave(c.wave);
        const auto& list = b.enemies->EnemyList();
        const int expected = c.count >= 0 ? c.count : b.config.GetCubeCount(c.stage, c.wave);
        ASSERT_EQ(static_cast<int>(list.size()), expected);
        std::set<int> tiers;
        for (const EnemyController* e : list) {
            EXPECT_GE(e->tier, 1);
            EXPECT_LE(e->tier, std::min(c.wave, 4));
            tiers.insert(e->tier);
            EXPECT_TRUE(OnEntryBorder(e->transform().position()))
                << e->transform().position().x << ", " << e->transform().position().z;
            // A direction of length 1, so that the cube's speed alone decides how fast it enters.
            EXPECT_NEAR(std::hypot(e->direction.x, e->direction.z), 1.0f, 1e-4f);
            EXPECT_FLOAT_EQ(e->hp, b.enemies->stageMaxHp);
        }
        // A small wave may draw a single tier by chance. Only with ten cubes or more is a mix
        // demanded.
        if (c.wave >= 4 && expected >= 10) {
            EXPECT_GE(tiers.size(), 2u);
        }
    }
}

TEST(WaveGeneration, EdgePointsCoverAllFourSides) {
    BattleWorld b;
    int sides[4] = {};
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 p = b.enemies->RandomEdgePoint();
        ASSERT_TRUE(OnEntryBorder(p)) << p.x << ", " << p.z;
        // Corners count for the long sides, which are asked first. The last branch needs no test,
        // since the assertion above leaves x = -11.5 as the one side remaining.
        if (std::fabs(p.z - 8.5f) < 1e-4f) ++sides[0];
        else if (std::fabs(p.z + 8.5f) < 1e-4f) ++sides[1];
        else if (std::fabs(p.x - 11.5f) < 1e-4f) ++sides[2];
        else ++sides[3];
    }
    // An even spread would give about 100 per side. The bound of 50 demands that no side is
    // neglected, not that all are equal.
    for (int s : sides) EXPECT_GT(s, 50);
}

TEST(WaveGeneration, BossAppearPattern) {
    BattleWorld b;
    struct Fixed {
        int stage, index;
    };
    // These stages always give the same kind: the stage divided by 5, rounded down, plus 1. Stage
    // 4 gives 1, stage 5 gives 2 and stage 35 gives 8. Each is asked twenty times to show that no
    // draw is involved.
    const Fixed fixed[] = {{1, 1}, {2, 1}, {4, 1}, {5, 2}, {10, 3}, {15, 4}, {20, 5}, {25, 6}, {30, 7}, {35, 8}};
    for (const Fixed& f : fixed)
        for (int i = 0; i < 20; ++i) EXPECT_EQ(b.enemies->BossAppearPattern(f.stage), f.index) << f.stage;

    struct Drawn {
        int stage, low, high;
    };
    // Stages between those steps, and the ones past 35, draw from the kinds reached so far. Stage
    // 12 reaches 12 / 5 + 1 = 3, stage 37 reaches 8, and stage 40 would reach 9 but stays at 8.
    const Drawn drawn[] = {{12, 1, 3}, {37, 1, 8}, {40, 1, 8}, {400, 1, 8}};
    for (const Drawn& d : drawn) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(b.enemies->BossAppearPattern(d.stage));
        EXPECT_EQ(*seen.begin(), d.low) << d.stage;
        EXPECT_EQ(*seen.rbegin(), d.high) << d.stage;
        // The lowest and highest value alone could hide a gap. The size of the set proves that
        // every kind in between came up, and 400 draws make a miss among eight even chances
        // practically impossible.
        EXPECT_EQ(static_cast<int>(seen.size()), d.high - d.low + 1) << d.stage;
    }
}

// Stand-in boss objects (plain enemies) reveal which kinds a boss wave summons.
struct BossRoster {
    // Indexed by the value of BossType, the same way as the manager's enemyBoss, so an index
    // converts straight into a kind.
    std::array<EnemyController*, EnemyManager::kBossTypeCount> bosses{};
    explicit BossRoster(BattleWorld& b) {
        for (int k = 0; k < EnemyManager::kBossTypeCount; ++k) {
            engine::GameObject* o = b.world.CreateObject("Boss" + std::to_string(k));
            // Switched off before the component is added, so none of them stands active in the
            // scene before its wave.
            o->SetActive(false);
            bosses[k] = o->AddComponent<EnemyController>();
            b.enemies->enemyBoss[k] = bosses[k];
        }
    }
    // Recognises a boss by its pointer, since these plain enemies carry nothing else that tells
    // their kind.
    std::set<EnemyManager::BossType> InList(const EnemyManager& m) const {
        std::set<EnemyManager::BossType> out;
        for (int k = 0; k < EnemyManager::kBossTypeCount; ++k)
            if (std::find(m.EnemyList().begin(), m.EnemyList().end(), bosses[k]) != m.EnemyList().end())
                out.insert(static_cast<EnemyManager::BossType>(k));
        return out;
    }
};

TEST(WaveGeneration, BossWavesSummonTheirKindWithItsHitPoints) {
    using BT = EnemyManager::BossType;
    struct Case {
        int currentStage;
        int cheat;
        int wave;
        BT kind;
        float hpFactor;  // of the wave's reference hit points
    };
    // The rows with stage 5 differ only in the cheat: -1 leaves the choice to the stage and gives
    // CubeShooter, while 5 forces Tiny. Wave 11 brings the gold boss instead of the stage's kind.
    const Case cases[] = {
        {3, -1, 10, BT::Dash, 10.0f},       {5, -1, 10, BT::CubeShooter, 20.0f}, {10, -1, 10, BT::Chaser, 20.0f},
        {15, -1, 10, BT::Laser, 30.0f},     {30, -1, 10, BT::Absorb, 30.0f},     {35, -1, 10, BT::Snake, 20.0f},
        {5, 5, 10, BT::Tiny, 10.0f},        {7, -1, 11, BT::ExtraGold, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentStage);
        BattleWorld b;
        BossRoster roster(b);
        UserData::Instance().currentStage = c.currentStage;
        UserData::cheatBossIndex = c.cheat;
        b.flow->StageIndex = c.currentStage;
        b.enemies->GenerateEnemyWave(c.wave);
        // Comparing whole sets also fails when a second boss comes along with the right one.
        EXPECT_EQ(roster.InList(*b.enemies), std::set<BT>{c.kind});
        const EnemyController* boss = roster.bosses[static_cast<int>(c.kind)];
        // With a factor of 20, a wave reference of 100 would give the boss 2000 hit points.
        EXPECT_FLOAT_EQ(boss->maxHp, b.enemies->stageMaxHp * c.hpFactor);
        EXPECT_EQ(boss->tier, NConstants::bossTier);
        EXPECT_TRUE(OnEntryBorder(boss->transform().position()));
        // The cheat is static and outlives this world, so it is put back for the tests that
        // follow. The checks above are EXPECT and not ASSERT, which would return from the test and
        // skip this line.
        UserData::cheatBossIndex = -1;
    }
}

TEST(WaveGeneration, SpecialModeBossWaveBringsDashAndOneMetKind) {
    using BT = EnemyManager::BossType;
    std::set<BT> seconds;
    // Each battle shows one draw of the second boss, so forty seeds are gathered to see every kind
    // it can be.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        BattleWorld b(seed);
        BossRoster roster(b);
        UserData::Instance().currentStage = 12;
        b.flow->StageIndex = 12;
        b.flow->IsSpecialMode = true;
        b.enemies->GenerateEnemyWave(10);
        std::set<BT> kinds = roster.InList(*b.enemies);
        ASSERT_EQ(kinds.size(), 2u);
        ASSERT_TRUE(kinds.count(BT::Dash));
        // With Dash taken out of the two, the one element left is the drawn companion.
        kinds.erase(BT::Dash);
        seconds.insert(*kinds.begin());
    }
    // Stage 12 has reached three kinds. Dash is already there, which leaves the other two.
    EXPECT_EQ(seconds, (std::set<BT>{BT::CubeShooter, BT::Chaser}));
}

// A boss wave whose kind has no object summons nothing and leaves the pool alone.
TEST(WaveGeneration, BossKindWithoutObjectSummonsNothing) {
    BattleWorld b;
    UserData::Instance().currentStage = 2;
    b.flow->StageIndex = 2;
    // The pool is measured before the wave, because a fallback to an ordinary cube would show up
    // as one object fewer.
    const std::size_t reserve = b.enemies->reserveEnemyList.size();
    b.enemies->GenerateEnemyWave(10);
    EXPECT_TRUE(b.enemies->EnemyList().empty());
    EXPECT_EQ(b.enemies->reserveEnemyList.size(), reserve);
}

// The wave ends exactly when the list empties, whichever way the last enemy leaves.
TEST(WaveEnd, ReportedWhenTheListEmptiesByAnyPath) {
    enum class Path { Damage, Contact, Reset, Unpooled, Mixed };
    for (Path path : {Path::Damage, Path::Contact, Path::Reset, Path::Unpooled, Path::Mixed}) {
        SCOPED_TRACE(static_cast<int>(path));
        BattleWorld b;
        std::vector<EnemyController*> cubes;
        for (int i = 0; i < 3; ++i) cubes.push_back(b.Cube(1, 10.0f, glm::vec3(float(i), 0, 0)));
        // Sends one cube out by the path under test. Mixed gives each of the three cubes a
        // different exit, so the end of the wave cannot depend on all of them leaving alike.
        auto leave = [&](int i) {
            EnemyController* c = cubes[i];
            switch (path) {
                case Path::Damage: c->AddHp(-100.0f, true, glm::vec3(0, 0, 1)); break;
                case Path::Contact: c->OnCollisionToTank(glm::vec3(0, 0, 1)); break;
                case Path::Reset: c->ReturnEnemy(); break;
                case Path::Unpooled: c->RemoveEnemy(); break;
                case Path::Mixed:
                    if (i == 0) c->AddHp(-100.0f, true, glm::vec3(0, 0, 1));
                    if (i == 1) c->RemoveEnemy();
                    if (i == 2) c->OnCollisionToTank(glm::vec3(0, 0, 1));
                    break;
            }
        };
        leave(0);
        leave(1);
        // Two of three are gone and one is left, so nothing may be reported yet.
        EXPECT_EQ(b.flow->waveFinishCount, 0);
        leave(2);
        EXPECT_EQ(b.flow->waveFinishCount, 1);
    }

    BattleWorld b;
    b.Cube(3, 10.0f);
    b.Cube(2, 10.0f);
    // Clears a tier 3 and a tier 2 cube in one call. Both could split when killed, but here they
    // leave no pieces, and the wave still ends once and not once per cube.
    b.enemies->EnemyReset();
    EXPECT_TRUE(b.enemies->EnemyList().empty());
    EXPECT_EQ(b.flow->waveFinishCount, 1);
    EXPECT_EQ(b.flow->EliminateCount, 0);  // no gold, no splitting
}

TEST(EnemyPool, WarmReuseInOrderAndGrowsOnDemand) {
    BattleWorld b;
    ASSERT_EQ(b.enemies->reserveEnemyList.size(), 150u);
    for (const EnemyController* c : b.enemies->reserveEnemyList) {
        EXPECT_FALSE(c->gameObject().activeSelf());
        EXPECT_EQ(&c->transform().parent()->gameObject(), &b.enemies->gameObject());
    }
    // The pool works as a queue: cubes are taken from the front and come back at the end.
    EnemyController* first = b.enemies->reserveEnemyList.front();
    EXPECT_EQ(b.Cube(1, 5.0f), first);
    first->ReturnEnemy();
    EXPECT_EQ(b.enemies->reserveEnemyList.back(), first);

    std::set<EnemyController*> rented;
    // 150 cubes come from the pool and 10 more are created on demand. The set keeps distinct
    // pointers, so a size of 160 proves that no cube was handed out twice.
    for (int i = 0; i < 160; ++i) rented.insert(b.Cube(1, 5.0f));
    EXPECT_EQ(rented.size(), 160u);
    EXPECT_TRUE(b.enemies->reserveEnemyList.empty());
    b.enemies->EnemyReset();
    // The ten extra cubes stay in the pool afterwards, so it keeps its larger size.
    EXPECT_EQ(b.enemies->reserveEnemyList.size(), 160u);
}

// Scans over the list while hits kill and split enemies: every enemy present at the start is
// visited once, none twice, pieces made during the scan wait for the next one.
TEST(EnemySnapshot, KillsAndSplitsDuringAScan) {
    BattleWorld b;
    std::vector<EnemyController*> originals;
    for (int i = 0; i < 4; ++i) originals.push_back(b.Cube(2, 10.0f, glm::vec3(float(i) * 3, 0, 0)));
    std::vector<EnemyController*> visited;
    // The loop keeps the temporary snapshot alive until it ends. Walking the manager's list
    // directly would break here, because every hit removes one entry and adds two.
    for (EnemyController* e : EnemyListSnapshot(*b.enemies)) {
        visited.push_back(e);
        e->AddHp(-10.0f, false, glm::vec3(0, 0, 1));
    }
    // Same cubes in the same order. The eight pieces are in the list by now, but none of them was
    // visited.
    EXPECT_EQ(visited, originals);
    EXPECT_EQ(b.enemies->EnemyList().size(), 8u);
}

TEST(EnemySnapshot, SkipsEnemiesThatLeftDuringTheScan) {
    BattleWorld b;
    std::vector<EnemyController*> cubes;
    for (int i = 0; i < 4; ++i) cubes.push_back(b.Cube(1, 10.0f, glm::vec3(float(i) * 3, 0, 0)));
    std::vector<EnemyController*> visited;
    for (EnemyController* e : EnemyListSnapshot(*b.enemies)) {
        visited.push_back(e);
        // The third cube is still in the copy taken at the start, so the snapshot has to notice at
        // the moment of stepping that it has left.
        if (e == cubes[0]) cubes[2]->AddHp(-10.0f, false, glm::vec3(0));  // a blast kills a later one
    }
    EXPECT_EQ(visited, (std::vector<EnemyController*>{cubes[0], cubes[1], cubes[3]}));
}

TEST(EnemySnapshot, PoolObjectReusedDuringTheScanIsNotVisitedAgain) {
    BattleWorld b;
    std::vector<EnemyController*> cubes;
    while (!b.enemies->reserveEnemyList.empty()) cubes.push_back(b.Cube(1, 10.0f));
    // The pool was emptied above, so the next cube to return is the only one waiting and must be
    // the next one handed out.
    int visits = 0;
    for (EnemyController* e : EnemyListSnapshot(*b.enemies)) {
        ++visits;
        if (e == cubes[0]) {
            e->AddHp(-10.0f, false, glm::vec3(0));
            EXPECT_EQ(b.Cube(1, 10.0f), cubes[0]);  // the same object, back as a new cube
        }
        // The reused object is in the list once more, but its turn was the first visit and it gets
        // no second.
        EXPECT_FALSE(e == cubes[0] && visits > 1);
    }
    EXPECT_EQ(visits, static_cast<int>(cubes.size()));
}

TEST(EnemySnapshot, NestedScansKeepTheirOwnCopies) {
    BattleWorld b;
    for (int i = 0; i < 3; ++i) b.Cube(1, 10.0f);
    int outer = 0, inner = 0;
    for (EnemyController* e : EnemyListSnapshot(*b.enemies)) {
        ++outer;
        for (EnemyController* other : EnemyListSnapshot(*b.enemies)) {
            (void)other;
            ++inner;
        }
        // One cube dies after each inner scan, so the inner scans see 3, 2 and then 1. The outer
        // scan still visits all three, since each is alive when its turn comes.
        e->AddHp(-10.0f, false, glm::vec3(0));
    }
    EXPECT_EQ(outer, 3);
    EXPECT_EQ(inner, 3 + 2 + 1);
}

// Deeper than the manager's reused buffers: the innermost scans bring their own.
TEST(EnemySnapshot, ScansNestedBeyondTheReusedBuffers) {
    BattleWorld b;
    for (int i = 0; i < 3; ++i) b.Cube(1, 10.0f);
    int deepest = 0;
    // A std::function, because a lambda held by auto cannot call itself by name. Every level keeps
    // its snapshot open while the deeper ones take theirs, up to twelve at once.
    std::function<void(int)> nest = [&](int depth) {
        EnemyListSnapshot snapshot(*b.enemies);
        int visits = 0;
        for (EnemyController* e : snapshot) {
            (void)e;
            ++visits;
        }
        EXPECT_EQ(visits, 3) << depth;
        if (depth < 12) nest(depth + 1);
        deepest = std::max(deepest, depth);
        // The same snapshot is walked again after the deeper levels have ended, so a buffer shared
        // by mistake would show up as a wrong count.
        visits = 0;
        for (EnemyController* e : snapshot) {
            (void)e;
            ++visits;
        }
        EXPECT_EQ(visits, 3) << depth;  // still intact after the inner ones came and went
    };
    nest(1);
    EXPECT_EQ(deepest, 12);
}

TEST(EnemySounds, DeathAndSplitSoundsAtMostOncePerCoolDown) {
    BattleWorld b;
    b.Frame();
    for (int i = 0; i < 10; ++i) b.Cube(1, 1.0f);
    for (int i = 0; i < 3; ++i) b.Cube(2, 1.0f);
    // Ten cubes die and three split within one call, yet each kind of sound plays once.
    b.HitAll(5.0f);
    EXPECT_EQ(b.enemies->deathSfxPlays, 1);
    EXPECT_EQ(b.enemies->splitSfxPlays, 1);
    // This pause outlasts the cool-down of the death sound, so the next deaths are heard again.
    // The pieces are of tier 1 and cannot split, which leaves the split count at 1.
    b.Run(0.05f);
    b.HitAll(5.0f);  // the six pieces die
    EXPECT_EQ(b.enemies->deathSfxPlays, 2);
    EXPECT_EQ(b.enemies->splitSfxPlays, 1);
}

// The gift box: never below stage 4, only in the battle's gift wave (pulled forward to the
// current wave up to 7), never on the first removal (the chance starts at 0 and grows by 1 %
// per removal), and once per battle.
TEST(GiftChance, RulesOfTheGiftWave) {
    BattleWorld b;
    engine::GameObject* box = b.world.CreateObject("InGameGift");
    auto* gift = box->AddComponent<InGameGiftController>();
    InGameManager& flow = *b.flow;

    flow.StageIndex = 3;
    flow.WaveIndex = 5;
    flow.giftWaveIndex = 5;
    // Wave and gift wave agree here, so the stage alone forbids the gift. The chance must not grow
    // either, or it would be carried into a later draw.
    for (int i = 0; i < 500; ++i) flow.ProcessInGameGift(glm::vec3(0.0f));
    EXPECT_FALSE(flow.isInGameGift);
    EXPECT_FLOAT_EQ(flow.giftPercent, 0.0f);

    flow.StageIndex = 4;
    flow.WaveIndex = 4;
    flow.giftWaveIndex = 6;
    // The gift wave 6 is still ahead of wave 4, so nothing is drawn and the chance stays at 0.
    for (int i = 0; i < 50; ++i) flow.ProcessInGameGift(glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(flow.giftPercent, 0.0f);

    flow.giftWaveIndex = 3;  // a passed gift wave moves up to the current one
    // The draw happens at a chance of 0 and so must fail. Only afterwards does the chance rise to
    // 0.01.
    flow.ProcessInGameGift(glm::vec3(0.0f));
    EXPECT_EQ(flow.giftWaveIndex, 4);
    EXPECT_FALSE(flow.isInGameGift);
    EXPECT_FLOAT_EQ(flow.giftPercent, 0.01f);

    flow.WaveIndex = 9;
    // The passed gift wave 4 moves up, but to 7 and not to 9. It then differs from the current
    // wave, so the chance stays as it was.
    flow.ProcessInGameGift(glm::vec3(0.0f));
    EXPECT_EQ(flow.giftWaveIndex, 7);  // never past wave 7, and no draw outside it
    EXPECT_FLOAT_EQ(flow.giftPercent, 0.01f);

    flow.WaveIndex = 7;
    EnemyController* cube = nullptr;
    int removals = 0;
    // Now the wave is 7 and each cube's death draws. The chance starts at 0.01 and grows by 0.01,
    // reaching certainty after about a hundred deaths, so the limit of 1000 only stops an endless
    // loop if the rule breaks.
    while (!flow.isInGameGift && removals < 1000) {
        cube = b.Cube(1, 1.0f, glm::vec3(4.0f, 0.0f, -2.0f));
        cube->FixedUpdate();
        cube->AddHp(-1.0f, false, glm::vec3(0));
        ++removals;
    }
    ASSERT_TRUE(flow.isInGameGift);
    EXPECT_GT(removals, 1);
    // After the gift the index is set to 1000, beyond the waves used here.
    EXPECT_EQ(flow.giftWaveIndex, 1000);
    EXPECT_TRUE(gift->GetIsActive());
    // The box appears where the last cube died.
    EXPECT_FLOAT_EQ(box->transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(box->transform().position().z, -2.0f);

    const float percent = flow.giftPercent;
    for (int i = 0; i < 100; ++i) flow.ProcessInGameGift(glm::vec3(0.0f));
    // An unchanged chance shows that further removals no longer draw at all.
    EXPECT_FLOAT_EQ(flow.giftPercent, percent);
}

TEST(GiftChance, BattleStartDrawsAGiftWaveFromThreeToSeven) {
    BattleWorld b;
    std::set<int> waves;
    for (int i = 0; i < 300; ++i) {
        b.flow->ResetGiftChance();
        waves.insert(b.flow->giftWaveIndex);
        EXPECT_FALSE(b.flow->isInGameGift);
        EXPECT_FLOAT_EQ(b.flow->giftPercent, 0.0f);
    }
    // With 300 draws over five waves, a missing one points to the range and not to bad luck.
    EXPECT_EQ(waves, (std::set<int>{3, 4, 5, 6, 7}));
}

TEST(GiftChance, BossLeavingTheListBringsNoGift) {
    BattleWorld b;
    // Stage and wave would allow a gift, so the way of leaving is the only thing that prevents it.
    // RemoveEnemy must not draw even once: the chance stays at 0, though 300 draws would have
    // brought the gift.
    b.flow->StageIndex = 5;
    b.flow->WaveIndex = 5;
    b.flow->giftWaveIndex = 5;
    for (int i = 0; i < 300; ++i) {
        EnemyController* c = b.Cube(1, 1.0f);
        c->RemoveEnemy();
    }
    EXPECT_FLOAT_EQ(b.flow->giftPercent, 0.0f);
}

}  // namespace
}  // namespace qs::test

#include "battle/ShopDummyEnemyController.h"

namespace qs::test {
namespace {

TEST(ShopDummy, TakesNoDamageFlashesAndNeverJoinsThePool) {
    BattleWorld b;
    engine::GameObject* o = b.world.CreateObject("Dummy");
    auto* dummy = o->AddComponent<ShopDummyEnemyController>();
    // The last argument asks for the summoning phase, which this type skips: it is enabled at
    // once.
    dummy->SetEnemyInfo(1.0f, 0.0f, 1e9f, 4, glm::vec3(2.0f, 0.0f, 5.0f), glm::vec3(0, 0, 1), 0.0f, true);
    b.enemies->RegisterEnemy(dummy);
    EXPECT_TRUE(dummy->IsEnabled);  // no summon wait
    EXPECT_FLOAT_EQ(dummy->enemySize, 1.0f);
    EXPECT_EQ(dummy->appliedColor, ShopDummyEnemyController::kDummyColor);
    // A blow a thousand times its hit points takes nothing off, yet still sets off the flash.
    dummy->AddHp(-1e12f, true, glm::vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(dummy->hp, 1e9f);
    EXPECT_FLOAT_EQ(dummy->appliedEmissionRatio, 1.0f);
    b.Run(0.1f);
    EXPECT_FLOAT_EQ(dummy->transform().position().z, 5.0f);
    EXPECT_FLOAT_EQ(dummy->appliedEmissionRatio, 0.0f);
    b.enemies->RemoveEnemy(dummy);
    EXPECT_TRUE(b.enemies->EnemyList().empty());
    EXPECT_EQ(std::count(b.enemies->reserveEnemyList.begin(), b.enemies->reserveEnemyList.end(), dummy), 0);
    // 200 cubes use up the whole pool of 150 and force new ones as well, so the dummy would turn
    // up if it had been put there.
    for (int i = 0; i < 200; ++i) EXPECT_NE(b.Cube(1, 5.0f), dummy);
}

}  // namespace
}  // namespace qs::test
