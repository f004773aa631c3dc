/*
 * Checks the life of a single enemy cube: splitting, hit points and colour, the summoning phase,
 * wall bounces, stuns, contact with the tank and the visible model. Each test builds its own
 * BattleWorld, spawns cubes through it or through the manager, then acts on them directly or lets
 * time pass with Run and Frame. Results are read from the cube's fields, from the manager's live
 * list, where pieces appear and dead cubes vanish, and from the battle flow's counters. Several
 * timelines are cumulative, so changing one Run call shifts all the later checks in that test.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "core/NConstants.h"
#include "core/Utility.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"

namespace qs::test {
namespace {

// Tolerance for directions, positions and colours that come out of float arithmetic, where exact
// equality would be too strict.
constexpr float kEps = 1e-4f;

// Returns a fresh vector, so the result stays stable when later hits change the manager's list.
// Cubes still being summoned are left out because they are not enabled yet.
std::vector<EnemyController*> Enabled(const EnemyManager& m) {
    std::vector<EnemyController*> out;
    for (EnemyController* e : m.EnemyList())
        if (e->IsEnabled) out.push_back(e);
    return out;
}

// Every generation of pieces of one wave cube: count, tier, hit points (half the wave's
// reference, never half the parent's) and speed (0.5 faster per generation), down to the
// eliminations that alone earn gold.
TEST(CubeSplit, GenerationsAndEliminationsPerTier) {
    // Traced for tier 3: one cube of tier 3 with 100 hit points and speed 2, then two of tier 2
    // with 50 and 2.5, then four of tier 1 with 50 and 3. The third hit removes those four without
    // pieces, which gives 4 eliminations.
    for (int tier = 1; tier <= 4; ++tier) {
        SCOPED_TRACE(tier);
        BattleWorld b;
        constexpr float kWaveHp = 100.0f;
        constexpr float kSpeed = 2.0f;
        b.Cube(tier, kWaveHp, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), kSpeed);
        for (int generation = 0; generation < tier; ++generation) {
            SCOPED_TRACE(generation);
            const auto cubes = Enabled(*b.enemies);
            ASSERT_EQ(cubes.size(), 1u << generation);
            for (const EnemyController* c : cubes) {
                EXPECT_EQ(c->tier, tier - generation);
                EXPECT_FLOAT_EQ(c->hp, generation == 0 ? kWaveHp : kWaveHp * 0.5f);
                EXPECT_FLOAT_EQ(c->maxHp, c->hp);
                EXPECT_FLOAT_EQ(c->stageMaxHp, kWaveHp);
                EXPECT_FLOAT_EQ(c->DefaultMoveSpeed, kSpeed + 0.5f * generation);
                EXPECT_FLOAT_EQ(c->enemySize, NConstants::enemySize[c->tier - 1] * 0.5f);
            }
            // Still 0 before each blow: a cube that splits is not counted as eliminated.
            EXPECT_EQ(b.flow->EliminateCount, 0);
            // Far more than any cube holds, so the whole generation dies at once. The pieces born
            // during this call must outlive it, or the next pass would find too few cubes.
            b.HitAll(1e9f);
        }
        EXPECT_TRUE(b.enemies->EnemyList().empty());
        EXPECT_EQ(b.flow->EliminateCount, 1 << (tier - 1));
        EXPECT_FLOAT_EQ(b.flow->EarnedGold.Number(), (1 << (tier - 1)) * b.config.GetCubeGold(b.flow->StageIndex));
        // One finish for the whole family. If a split emptied the list for a moment before its
        // pieces joined, the wave would be reported as over too early and counted again at the
        // end.
        EXPECT_EQ(b.flow->waveFinishCount, 1);
    }
}

// Pieces leave sideways to the blow, one unit out on either side; a zero blow leaves them on
// the parent's position with no direction.
TEST(CubeSplit, PiecesLeaveAtRightAnglesToTheBlow) {
    struct Case {
        glm::vec3 attackDir;
        glm::vec3 expectedA, expectedB;  // directions of the two pieces, in creation order
    };
    // The first piece takes the blow turned by a right angle on the ground, (x, z) to (z, -x), and
    // the second its opposite: (0.6, 0.8) gives (0.8, -0.6) and (-0.8, 0.6).
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 0, -1}, {0, 0, 1}},
        {{0.6f, 0, 0.8f}, {0.8f, 0, -0.6f}, {-0.8f, 0, 0.6f}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        BattleWorld b;
        // A parent away from the world's origin shows that pieces are placed relative to it.
        const glm::vec3 origin(2.0f, 0.0f, -3.0f);
        EnemyController* parent = b.Cube(2, 10.0f, origin);
        parent->AddHp(-10.0f, false, c.attackDir);
        const auto& list = b.enemies->EnemyList();
        ASSERT_EQ(list.size(), 2u);
        const glm::vec3 dirs[] = {c.expectedA, c.expectedB};
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(list[i]->direction.x, dirs[i].x, kEps);
            EXPECT_NEAR(list[i]->direction.z, dirs[i].z, kEps);
            const glm::vec3 at = list[i]->transform().position();
            EXPECT_NEAR(at.x, origin.x + dirs[i].x, kEps);
            EXPECT_NEAR(at.z, origin.z + dirs[i].z, kEps);
        }
    }
}

// The first argument of CreateMonster is the chance to split. With 0.5 and 200 tries about 100
// splits are expected with a standard deviation near 7, so the bounds 60 and 140 lie more than
// five deviations out and a correct draw practically never misses them.
TEST(CubeSplit, ChanceBelowOneCanFailAndZeroNeverSplits) {
    BattleWorld b;
    int splits = 0;
    for (int i = 0; i < 200; ++i) {
        b.enemies->stageMaxHp = 10.0f;
        EnemyController* c = b.enemies->CreateMonster(0.5f, 10.0f, 2, glm::vec3(0.0f), glm::vec3(0.0f), 0.0f, false);
        c->AddHp(-10.0f, false, glm::vec3(0, 0, 1));
        // The parent is gone after the killing blow, so anything left in the list is a piece.
        if (!b.enemies->EnemyList().empty()) ++splits;
        // Clears the pieces so that the next try starts from an empty list.
        b.enemies->EnemyReset();
    }
    EXPECT_GT(splits, 60);
    EXPECT_LT(splits, 140);

    // Tier 4 would be large enough to split, so the chance of 0 is the one thing that stops it.
    EnemyController* never = b.enemies->CreateMonster(0.0f, 10.0f, 4, glm::vec3(0.0f), glm::vec3(0.0f), 0.0f, false);
    never->AddHp(-10.0f, false, glm::vec3(0, 0, 1));
    EXPECT_TRUE(b.enemies->EnemyList().empty());
}

TEST(CubeHitPoints, HealingStopsAtMaximumAndColourFollowsTheRatio) {
    BattleWorld b;
    EnemyController* c = b.Cube(1, 100.0f);
    // Already at its maximum of 100, the cube stays at 100 instead of reaching 150, and the colour
    // stays at the full health end.
    c->AddHp(50.0f, false, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(c->hp, 100.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c->baseColor[i], NConstants::maxHpColor[i], kEps);
        EXPECT_NEAR(c->baseEmission[i], NConstants::maxHpColor[i] * 0.2f, kEps);
    }

    c->AddHp(-75.0f, true, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(c->hp, 25.0f);
    // 25 of 100 hit points is a ratio of 0.25, so the colour lies a quarter of the way from the
    // minimum colour to the maximum one.
    const glm::vec4 quarter = NConstants::minHpColor + (NConstants::maxHpColor - NConstants::minHpColor) * 0.25f;
    EXPECT_NEAR(c->baseColor.r, quarter.r, kEps);
    EXPECT_NEAR(c->baseColor.g, quarter.g, kEps);
    EXPECT_NEAR(c->baseColor.b, quarter.b, kEps);
    EXPECT_EQ(c->hpTextValue, Utility::GetNumeralSystemString(25.0f));

    c->AddHp(40.0f, false, glm::vec3(0.0f));
    // A heal that stays under the maximum is applied whole: 25 + 40 = 65.
    EXPECT_FLOAT_EQ(c->hp, 65.0f);
}

TEST(CubeHitPoints, FlashLastsOneHitAndThenClears) {
    BattleWorld b;
    EnemyController* c = b.Cube(4, 100.0f);
    // The second argument of AddHp asks for the flash. The same loss without it, further down,
    // leaves the emission at 0.
    c->AddHp(-1.0f, true, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(c->appliedEmissionRatio, 1.0f);
    b.Run(0.05f);
    EXPECT_FLOAT_EQ(c->appliedEmissionRatio, 0.0f);
    c->AddHp(-1.0f, false, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(c->appliedEmissionRatio, 0.0f);
}

// Summoned: grows in after 0.5 s, glows fully for 2 s and fades over the next 0.5 s, and is
// disabled and invulnerable for 2.5 s, so hits are dropped; then it moves and takes damage.
TEST(CubeSummon, TimelineOfGrowthGlowAndActivation) {
    BattleWorld b;
    b.enemies->stageMaxHp = 50.0f;
    // The last argument asks for the summoning phase. The Run calls below add up to 1.0, 1.75,
    // 2.25, 2.55 and 3.05 s, and each stop falls inside one phase of the timeline.
    EnemyController* c = b.enemies->CreateMonster(1.0f, 50.0f, 3, glm::vec3(0.0f), glm::vec3(1, 0, 0), 4.0f, true);
    // The size table is indexed by tier - 1, so entry 2 belongs to tier 3.
    const float side = NConstants::enemySize[2];
    EXPECT_FALSE(c->IsEnabled);
    EXPECT_TRUE(c->GetIsInvincibility());
    EXPECT_FLOAT_EQ(c->modelSide, 0.0f);
    EXPECT_FLOAT_EQ(c->appliedEmissionRatio, 1.0f);

    b.Run(1.0f);  // halfway through the growth
    // At half of the growth time the model is already past half its size, so the growth runs ahead
    // of a straight line.
    EXPECT_GT(c->modelSide, 0.5f * side);
    EXPECT_LT(c->modelSide, side);
    // This hit would leave 1 hit point if it counted. The same hit is repeated at the end, where
    // it does.
    c->AddHp(-49.0f, true, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(c->hp, 50.0f);

    b.Run(0.75f);  // 1.75 s: full size, full glow, still waiting
    EXPECT_FLOAT_EQ(c->modelSide, side);
    EXPECT_FLOAT_EQ(c->appliedEmissionRatio, 1.0f);
    EXPECT_FALSE(c->IsEnabled);

    b.Run(0.5f);  // 2.25 s: fading
    // The fade runs from 2.0 to 2.5 s, so the glow is near 0.5 here. The wide bounds allow for the
    // frame steps.
    EXPECT_GT(c->appliedEmissionRatio, 0.3f);
    EXPECT_LT(c->appliedEmissionRatio, 0.7f);
    EXPECT_FLOAT_EQ(c->transform().position().x, 0.0f);

    b.Run(0.3f);  // 2.55 s: active
    EXPECT_TRUE(c->IsEnabled);
    EXPECT_FALSE(c->GetIsInvincibility());
    EXPECT_FLOAT_EQ(c->appliedEmissionRatio, 0.0f);
    EXPECT_FLOAT_EQ(c->DefaultMoveSpeed, 4.0f);
    b.Run(0.5f);
    // About half a second at speed 4 covers some 2 units. The bound of 1.5 leaves room for the
    // step in which the movement starts.
    EXPECT_GT(c->transform().position().x, 1.5f);
    c->AddHp(-49.0f, false, glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(c->hp, 1.0f);
}

// One physics step at a wall: the direction flips only when the cube moves outward past it,
// so a cube already beyond a wall and heading back in keeps its way.
TEST(CubeMovement, WallBounceOnlyWhenMovingOutward) {
    struct Case {
        int tier;
        glm::vec3 pos, dir, expected;
    };
    // The walls depend on the cube's size: tier 1 still passes z = 11.4 and turns at 11.6, while
    // tier 4 turns at 10.6 already. Each axis is judged by itself, so the corner row flips both at
    // once and the last row flips x alone.
    const Case cases[] = {
        {1, {0, 0, 11.6f}, {0, 0, 1}, {0, 0, -1}},
        {1, {0, 0, 11.6f}, {0, 0, -1}, {0, 0, -1}},
        {1, {0, 0, 13.0f}, {0, 0, -1}, {0, 0, -1}},
        {1, {0, 0, -11.6f}, {0, 0, -1}, {0, 0, 1}},
        {1, {14.6f, 0, 0}, {1, 0, 0}, {-1, 0, 0}},
        {1, {-14.6f, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {1, {-14.6f, 0, -11.6f}, {-0.6f, 0, -0.8f}, {0.6f, 0, 0.8f}},
        {1, {0, 0, 0}, {0.6f, 0, 0.8f}, {0.6f, 0, 0.8f}},
        {1, {0, 0, 11.4f}, {0, 0, 1}, {0, 0, 1}},
        {4, {0, 0, 10.6f}, {0, 0, 1}, {0, 0, -1}},
        {4, {13.6f, 0, 0}, {0.8f, 0, 0.6f}, {-0.8f, 0, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pos " << c.pos.x << "," << c.pos.z << " dir " << c.dir.x << "," << c.dir.z);
        BattleWorld b;
        // With speed 0 the cube stays where the row puts it, so the step tests the direction rule
        // and nothing else.
        EnemyController* cube = b.Cube(c.tier, 10.0f, c.pos, c.dir, 0.0f);
        cube->FixedUpdate();
        EXPECT_NEAR(cube->direction.x, c.expected.x, kEps);
        EXPECT_NEAR(cube->direction.z, c.expected.z, kEps);
    }
}

// The cube starts well past the wall and needs many frames to get back inside. A rule that flipped
// on position alone would turn it again at each step out there and it would never leave.
TEST(CubeMovement, CubeBeyondAWallComesBackWithoutFlickering) {
    BattleWorld b;
    EnemyController* cube = b.Cube(2, 10.0f, glm::vec3(3.0f, 0.0f, 13.5f), glm::vec3(0.0f, 0.0f, 1.0f), 6.0f);
    float lastZ = 1e9f;
    int flips = 0;
    float lastDir = 1.0f;
    for (int i = 0; i < 120; ++i) {
        b.Frame();
        if (cube->direction.z != lastDir) ++flips;
        lastDir = cube->direction.z;
        // The first three frames are not judged, so that the turn can happen in them. From then on
        // every frame must bring the cube closer.
        if (i > 2) {
            EXPECT_LT(cube->transform().position().z, lastZ);
        }
        lastZ = cube->transform().position().z;
    }
    EXPECT_EQ(flips, 1);
    EXPECT_LT(lastZ, 5.0f);
}

TEST(CubeStun, ShorterStunNeverShortensAndSpeedComesBack) {
    struct Case {
        float first, second, expected;
    };
    // The longer of the two durations wins in either order, equal ones do not add up, and a first
    // stun of length 0 does not block the next.
    const Case cases[] = {{2.0f, 1.0f, 2.0f}, {1.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 1.0f}, {0.0f, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        BattleWorld b;
        EnemyController* cube = b.Cube(1, 10.0f, glm::vec3(0.0f), glm::vec3(1, 0, 0), 3.0f);
        cube->SetParalyze(c.first);
        cube->SetParalyze(c.second);
        EXPECT_FLOAT_EQ(cube->paralyzeDuration, c.expected);
        EXPECT_FLOAT_EQ(cube->currentMoveSpeed, 0.0f);
    }

    BattleWorld b;
    EnemyController* cube = b.Cube(1, 10.0f, glm::vec3(0.0f), glm::vec3(1, 0, 0), 3.0f);
    cube->SetParalyze(1.0f);
    b.Run(0.5f);
    // After 0.5 s of the 1.0 s stun, 0.5 s remain. The new 0.2 s is shorter than that remainder
    // and changes nothing.
    cube->SetParalyze(0.2f);
    EXPECT_NEAR(cube->paralyzeDuration, 0.5f, 0.02f);
    // 0.95 s after the stun the cube still stands. The next 0.1 s passes the 1.0 s mark and gives
    // back its speed of 3.
    b.Run(0.45f);
    EXPECT_FLOAT_EQ(cube->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(cube->currentMoveSpeed, 0.0f);
    b.Run(0.1f);
    EXPECT_FLOAT_EQ(cube->currentMoveSpeed, 3.0f);
    b.Run(0.5f);
    EXPECT_GT(cube->transform().position().x, 1.0f);
}

TEST(CubeContact, TankContactDestroysTheCubeWhichMayStillSplit) {
    BattleWorld b;
    EnemyController* c = b.Cube(2, 10.0f, glm::vec3(0.0f));
    // Contact kills the cube without taking hit points first. The vector has length 5, yet the
    // piece's direction has length 1, so the split works with a normalised blow.
    c->OnCollisionToTank(glm::vec3(0.0f, 0.0f, 5.0f));
    const auto& list = b.enemies->EnemyList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NEAR(list[0]->direction.x, 1.0f, kEps);
    EXPECT_FALSE(c->IsEnabled);
    EXPECT_FALSE(c->gameObject().activeSelf());

    EnemyController* single = b.Cube(1, 10.0f, glm::vec3(5.0f, 0.0f, 0.0f));
    // An almost zero contact vector must still remove the cube. The count of 1 is this cube alone:
    // the one that split above added nothing.
    single->OnCollisionToTank(glm::vec3(1e-7f, 0.0f, 0.0f));
    EXPECT_EQ(b.flow->EliminateCount, 1);
}

}  // namespace
}  // namespace qs::test

namespace qs::test {
namespace {

// The authored cube: its own material takes the colours and the flash, the number shows the
// hit points, the model rests on the ground and the number rides above it.
TEST(CubeModel, MaterialLabelAndPlacementFollowTheCube) {
    BattleWorld b;
    EnemyController* c = b.Cube(3, 80.0f, glm::vec3(2.0f, 0.0f, 1.0f));
    // A second cube of the same tier and health shows that a hit recolours one cube's material and
    // not a shared one.
    EnemyController* other = b.Cube(3, 80.0f, glm::vec3(-2.0f, 0.0f, 1.0f));
    ASSERT_NE(c->modelRenderer, nullptr);
    ASSERT_NE(c->hpText, nullptr);
    ASSERT_NE(c->modelRenderer, other->modelRenderer);
    c->AddHp(-40.0f, true, glm::vec3(0.0f));
    b.Run(0.1f);
    const engine::Material& m = c->modelRenderer->material();
    EXPECT_EQ(m.Color(), c->baseColor);
    EXPECT_EQ(m.EmissionColor(), c->baseEmission);
    EXPECT_NE(other->modelRenderer->material().Color(), m.Color());
    EXPECT_EQ(c->hpText->Text(), Utility::GetNumeralSystemString(40.0f));

    const float side = NConstants::enemySize[2];
    EXPECT_FLOAT_EQ(c->cubeModelTransform->localScale().x, side);
    // The model's origin is its centre, so raising it by half its side puts the bottom face on the
    // ground.
    EXPECT_FLOAT_EQ(c->cubeModelTransform->localPosition().y, side * 0.5f);
    EXPECT_FLOAT_EQ(c->hpText->transform().localScale().x, 0.1f);  // the pop has settled
    // The number (drawn over the world) stands wholly above the cube's top, not across its edge.
    const float numberHeight = c->hpText->transform().localScale().y * engine::TextLabel3D::kUnitsPerScale;
    // Half the number's height below its centre is its lower edge, which must not fall under the
    // cube's top.
    EXPECT_GE(c->hpText->transform().localPosition().y - numberHeight * 0.5f, side);
    EXPECT_TRUE(c->hpText->isActiveAndEnabled());

    c->AddHp(-10.0f, true, glm::vec3(0.0f));
    b.Frame();  // mid-pop: bigger than the base scale
    EXPECT_GT(c->hpText->transform().localScale().x, 0.1f);
}

}  // namespace
}  // namespace qs::test
