// The bosses that bring cubes of their own on a headless battlefield with the real tank: the
// CubeShooter's volleys, the DropTheCube boss's falling blocks, the Absorb boss's children and
// healing, the Snake's grid, body and food; what each adds to the enemy list and how the wave
// ends; the boss values the balance table could make unplayable; the defeat achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "BossBattle.h"
#include "battle/bosses/AbsorbBossController.h"
#include "battle/bosses/AbsorbChildBossController.h"
#include "battle/bosses/BossConfig.h"
#include "battle/bosses/BossController.h"
#include "battle/bosses/BossStagePointManager.h"
#include "battle/bosses/CubeShooterBossController.h"
#include "battle/bosses/DropTheCubeBossController.h"
#include "battle/bosses/DroppedCubeBossController.h"
#include "battle/bosses/SnakeBossController.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "platform/LocalGamesService.h"
#include "shell/MobileSocialPlatformManager.h"

namespace qs::test {
namespace {

// Every cube rented from the pool is either back in the reserve or in the enemy list.
void ExpectNoOrphans(const BossBattle& b, std::size_t poolSize) {
    // poolSize is the reserve counted before the boss was summoned. CubesInList leaves out
    // everything of the boss tier, so bosses, blocks and Absorb children do not disturb the sum.
    // With 3 cubes out, the reserve must be 3 short of poolSize; a cube lost on the way makes the
    // total too small.
    EXPECT_EQ(b.enemies->reserveEnemyList.size() + static_cast<std::size_t>(b.CubesInList()), poolSize);
}

int CubesOf(const BossBattle& b, int tier) {
    int n = 0;
    for (const EnemyController* e : b.enemies->EnemyList()) n += e->tier == tier ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------------------------------------
// CubeShooter

TEST(CubeShooterBoss, FirstVolleyAtFourAndAHalfSecondsFourShotsEachAimedAtTheTankThen) {
    BossBattle b;
    // Set before the summon, and unlike the other boss speeds of the fixture, so the check on the
    // shot's speed shows that this very setting is used.
    b.config.bossMoveSpeedS = 7.0f;
    auto* shooter = b.Summon<CubeShooterBossController>(2, BT::CubeShooter, glm::vec3(0.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(std::abs(shooter->direction.x), std::abs(shooter->direction.z)) << "a diagonal";
    EXPECT_TRUE(shooter->isAttack);
    b.Run(3.0f);
    EXPECT_FLOAT_EQ(shooter->windUp, 0.0f);
    // The clock now stands at 4.4 s, just short of the first shot at 4.5 s.
    b.Run(1.4f);
    EXPECT_EQ(shooter->shotsFired, 0);
    EXPECT_GT(shooter->windUp, 0.6f) << "no wind-up before the first volley";

    // Each shot goes where the tank is at that moment.
    const glm::vec3 spots[] = {{-9, 0, -7}, {9, 0, -7}, {-9, 0, 7}, {9, 0, 7}};
    for (int shot = 0; shot < 4; ++shot) {
        b.PlaceTank(spots[shot]);
        const std::size_t before = b.enemies->EnemyList().size();
        // The first step moves the clock from 4.4 to 4.55 s, just past the first shot. The others
        // follow every 0.5 s, so each later step contains exactly one, due at 5.0, 5.5 and 6.0 s.
        b.Run(shot == 0 ? 0.15f : 0.5f);
        ASSERT_EQ(shooter->shotsFired, shot + 1) << "shot " << shot;
        ASSERT_EQ(b.enemies->EnemyList().size(), before + 1);
        // New enemies are added at the end of the list, so the last entry is the shot just fired.
        const EnemyController* cube = b.enemies->EnemyList().back();
        const glm::vec3 aim = glm::normalize(spots[shot] - cube->currentPosition);
        // A dot product of two unit vectors above 0.99 means the directions are within about 8
        // degrees. Some room is needed because the cube has already flown a little since it was
        // fired.
        EXPECT_GT(glm::dot(cube->direction, aim), 0.99f) << "shot " << shot;
        EXPECT_EQ(cube->tier, 2);
        EXPECT_FLOAT_EQ(cube->maxHp, 100.0f) << "the wave's full reference hit points";
        EXPECT_FLOAT_EQ(cube->DefaultMoveSpeed, 7.0f);
        EXPECT_TRUE(cube->IsEnabled);
    }
    EXPECT_TRUE(shooter->isAttack);
    // From 6.05 to 6.55 s, which takes in the wait that follows the shot at 6.0 s and ends at 6.5
    // s.
    b.Run(0.5f);
    EXPECT_FALSE(shooter->isAttack) << "the volley ends after the fourth wait";
    // The next volley 3 s after that end, not 3 s after the start.
    b.Run(2.8f);
    // At 9.35 s there is still one volley; the next is due 3 s after 6.5 s, and at 9.65 s it has
    // begun. Counted from the first shot at 4.5 s it would have come at 7.5 s and already show
    // here.
    EXPECT_EQ(shooter->volleysStarted, 1);
    b.Run(0.3f);
    EXPECT_EQ(shooter->volleysStarted, 2);
}

TEST(CubeShooterBoss, ShotCubesSplitOnceAndHoldTheWaveAfterTheBossDies) {
    BossBattle b;
    // Has to be read before the summon, while all cubes are still in the reserve.
    const std::size_t pool = b.enemies->reserveEnemyList.size();
    auto* shooter = b.Summon<CubeShooterBossController>(2, BT::CubeShooter);
    // 5.1 s cover the shots at 4.5 and 5.0 s. Hit then runs another 0.15 s, which still ends
    // before the third shot at 5.5 s, so the count of two cubes holds.
    b.Run(4.6f + 0.5f);
    ASSERT_EQ(shooter->shotsFired, 2);
    b.Hit(*shooter, shooter->maxHp * 0.5f);
    EXPECT_EQ(shooter->releasedPairs, 0) << "damage never releases cubes";
    EXPECT_EQ(b.CubesInList(), 2);
    b.Hit(*shooter, shooter->maxHp);
    EXPECT_FALSE(shooter->IsEnabled);
    // Long enough for the third and fourth shots to have come, had the boss lived.
    b.Run(2.0f);
    EXPECT_EQ(shooter->shotsFired, 2) << "a dead boss fires no more";
    EXPECT_EQ(b.flow->waveFinishCount, 0) << "its shots keep the wave open";

    // A shot cube of tier 2 with the full reference hit points splits into two of half.
    EnemyController* shot = b.enemies->EnemyList().front();
    shot->AddHp(-shot->maxHp, false, glm::vec3(0, 0, 1));
    // One cube leaves and two take its place: 2 - 1 + 2 = 3.
    ASSERT_EQ(b.CubesInList(), 3);
    EXPECT_EQ(CubesOf(b, 1), 2);
    for (const EnemyController* e : b.enemies->EnemyList())
        if (e->tier == 1) {
            // Half of the 100 hit points the shot cube had.
            EXPECT_FLOAT_EQ(e->maxHp, 50.0f);
        }
    // Returns the cubes instead of destroying them, so none splits and the list really becomes
    // empty.
    b.ClearCubes();
    EXPECT_EQ(b.flow->waveFinishCount, 1);
    ExpectNoOrphans(b, pool);
}

// ---------------------------------------------------------------------------------------------
// DropTheCube

TEST(DropTheCubeBoss, BlocksWarnFallLandAsObstaclesAndDecay) {
    BossBattle b;
    engine::RenderWorld renderWorld;  // the camera shake needs a view to shake
    renderWorld.Attach(b.world);
    engine::Camera* camera = b.world.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    auto* drop = b.Summon<DropTheCubeBossController>(5, BT::DropTheCube);
    // The boss fills its pool of blocks in its first frame, not when it is summoned.
    b.Frame();
    EXPECT_EQ(drop->reserveChildList.size(), 20u) << "its own pool when it first runs";
    // Stops at about 4.4 s, before the first block is called at 4.5 s. The next 0.15 s pass that
    // moment.
    b.Run(4.4f);
    EXPECT_TRUE(drop->childList.empty());
    b.Run(0.15f);
    ASSERT_EQ(drop->childList.size(), 1u);
    DroppedCubeBossController* block = drop->childList[0];
    EXPECT_TRUE(block->IsFalling());
    EXPECT_FALSE(block->IsEnabled);
    // While it falls, a block can neither be hit nor hold the wave open. Both flags change when it
    // lands.
    EXPECT_FALSE(block->isInEnemyList) << "a falling block is no enemy yet";
    EXPECT_FLOAT_EQ(block->transform().position().y, DroppedCubeBossController::kDropHeight);
    ASSERT_NE(block->indicator, nullptr);
    EXPECT_TRUE(block->indicator->gameObject().activeInHierarchy()) << "no warning on the ground";
    EXPECT_FLOAT_EQ(block->maxHp, drop->maxHp * BossConfig::meteor_childHpPer);
    EXPECT_FLOAT_EQ(block->enemySize, NConstants::bossSize * 0.25f);
    EXPECT_TRUE(block->modelSide == 1.5f || block->modelSide == 2.2f) << block->modelSide;
    // Kept from the time of the fall, so that the later comparison covers the landing as well as
    // the time on the ground.
    const glm::vec3 spot = block->currentPosition;
    EXPECT_LE(std::abs(spot.x), 11.5f);
    EXPECT_LE(std::abs(spot.z), 8.5f);
    // A volley of two or three, 0.7 s apart.
    b.Run(1.3f);
    // The clock is at about 5.9 s. The second block, due at 5.2 s, is out, and a third may follow
    // near this moment, so the check takes either number.
    EXPECT_GE(drop->childList.size(), 2u);
    EXPECT_LE(drop->childList.size(), 3u);
    b.Run(0.5f);

    // Landed 1.8 s after the call: shake, in the list, hittable, still.
    EXPECT_FALSE(block->IsFalling());
    EXPECT_TRUE(block->IsEnabled);
    EXPECT_TRUE(block->isInEnemyList);
    EXPECT_FLOAT_EQ(block->transform().position().y, 0.0f);
    EXPECT_FALSE(block->indicator->gameObject().activeInHierarchy());
    EXPECT_GE(camera->Shake().ActiveCount(), 1);
    const float landedHp = block->hp;
    // Three seconds at 2 % take 6 % of maxHp. The allowance of 0.1 % matches what the extra 0.05 s
    // could add at that rate.
    b.Run(3.05f);
    EXPECT_EQ(block->transform().position(), spot) << "blocks never move";
    EXPECT_NEAR(block->hp, landedHp - 3.0f * 0.02f * block->maxHp, 1e-3f * block->maxHp) << "2 % a second";

    // Hits: no split, no gold, no GiantKiller, gone at zero.
    block->AddHp(-block->maxHp, true, glm::vec3(0, 0, 1));
    EXPECT_FALSE(block->isInEnemyList);
    // A destroyed block is not counted as an eliminated cube, and no smaller cubes are left in its
    // place.
    EXPECT_EQ(b.flow->EliminateCount, 0);
    EXPECT_EQ(b.CubesInList(), 0);
}

TEST(DropTheCubeBoss, TouchingABlockCostsTheBossDamageAndBreaksIt) {
    BossBattle b;
    auto* drop = b.Summon<DropTheCubeBossController>(5, BT::DropTheCube);
    // The first block, called at 4.5 s, has landed by 6.3 s, so at 6.4 s it can be touched.
    b.Run(4.6f + 1.8f);
    ASSERT_FALSE(drop->childList.empty());
    DroppedCubeBossController* block = drop->childList[0];
    ASSERT_TRUE(block->isInEnemyList);
    // The boss could touch the tank as well and add its own damage. It is moved to a far corner,
    // and with speed 0 it does not come back.
    drop->transform().SetPosition(glm::vec3(13.0f, 0.0f, 10.0f));  // out of the way
    drop->SetDefaultSpeed(0.0f);
    const float before = b.tank->CurrentHp;
    // Half a unit from the centre is well inside the block, whose side is 1.5 or 2.2. PlaceTank
    // updates both the transform and CurrentPosition, so they agree.
    b.PlaceTank(block->currentPosition + glm::vec3(0.5f, 0.0f, 0.0f));
    b.Run(0.05f);
    // The tank stays on the spot for about three frames but pays the damage only once, because the
    // block is gone after the first contact.
    EXPECT_FLOAT_EQ(before - b.tank->CurrentHp, b.config.GetBossDamage(b.config.bossDmgMgnA));
    EXPECT_FALSE(block->isInEnemyList);
    EXPECT_FALSE(block->gameObject().activeSelf());
    EXPECT_EQ(std::count(drop->childList.begin(), drop->childList.end(), block), 1)
        << "a broken block stays in its boss's list until the boss leaves";
}

TEST(DropTheCubeBoss, DeathTakesEveryBlockAlongAndALateBlockNeverJoins) {
    BossBattle b;
    const std::size_t pool = b.enemies->reserveEnemyList.size();
    auto* drop = b.Summon<DropTheCubeBossController>(5, BT::DropTheCube);
    b.Run(4.6f + 1.8f);  // the first block has landed, the next ones fall
    ASSERT_GE(drop->childList.size(), 2u);
    DroppedCubeBossController* landed = drop->childList[0];
    // Called 0.7 s after the first, at about 5.2 s, so it comes down near 7.0 s and is still in
    // the air at 6.4 s.
    DroppedCubeBossController* falling = drop->childList[1];
    ASSERT_TRUE(landed->isInEnemyList);
    ASSERT_TRUE(falling->IsFalling());

    // Releases every 10 %, tier 2 or 3.
    b.Hit(*drop, drop->maxHp * 0.05f);
    // Hit waits 0.15 s after the blow before, longer than the 0.1 s pause after a release, so this
    // second one counts as well.
    b.Hit(*drop, drop->maxHp * 0.1f);
    EXPECT_EQ(drop->releasedPairs, 2);
    for (int tier : b.CubeTiers())
        if (tier != NConstants::bossTier) {
            EXPECT_TRUE(tier == 2 || tier == 3) << tier;
        }
    b.Hit(*drop, drop->maxHp);
    EXPECT_FALSE(drop->IsEnabled);
    EXPECT_TRUE(drop->childList.empty());
    // The landed block and the falling one both go back, which makes the boss's own pool complete
    // again.
    EXPECT_EQ(drop->reserveChildList.size(), 20u);
    EXPECT_FALSE(landed->isInEnemyList);
    EXPECT_FALSE(landed->gameObject().activeSelf());
    EXPECT_FALSE(falling->gameObject().activeSelf());
    // The falling block would have reached the ground within this time, so a landing that was
    // still pending would show.
    b.Run(2.0f);
    EXPECT_FALSE(falling->isInEnemyList) << "a block that lands after its boss died joins nothing";
    for (const EnemyController* e : b.enemies->EnemyList()) EXPECT_NE(e->tier, NConstants::bossTier);
    // The boss is gone, but the cubes it released are still in the list, and they alone keep the
    // wave open.
    EXPECT_EQ(b.flow->waveFinishCount, 0);
    b.ClearCubes();
    EXPECT_EQ(b.flow->waveFinishCount, 1) << "only the released cubes held the wave";
    ExpectNoOrphans(b, pool);
}

// ---------------------------------------------------------------------------------------------
// Absorb

TEST(AbsorbBoss, StandsOnItsPointAndSendsChildrenEightSecondsAfterTheLastOne) {
    BossBattle b;
    ASSERT_NE(BossStagePointManager::Instance, nullptr);
    // Point 0 of this set belongs to the boss; the children use points 1 to 4, as the loop below
    // checks.
    const glm::vec3 home = BossStagePointManager::Instance->GetStagePoint(6, 0);
    // The Absorb boss places itself: the summon's entry point is ignored.
    b.flow->WaveIndex = 10;
    b.enemies->stageMaxHp = 100.0f;
    // Calls the manager directly, because the Summon helper moves the boss after its arrival and
    // would hide where it placed itself.
    b.enemies->SummonBoss(7);
    auto* absorb = b.Boss<AbsorbBossController>(BT::Absorb);
    ASSERT_NE(absorb, nullptr);
    ASSERT_EQ(absorb->children.size(), 4u);
    EXPECT_EQ(absorb->transform().position(), home);
    // 100 reference hit points times 30 give 3000.
    EXPECT_FLOAT_EQ(absorb->maxHp, 100.0f * b.config.bossHpMgnA);
    b.Run(3.0f);
    // A touch with the tank must not push the boss off its point either.
    absorb->OnCollisionToTank(glm::vec3(1, 0, 0));
    // 3.0 + 4.9 = 7.9 s, just before the first set at 8 s. The 0.2 s below go past it.
    b.Run(4.9f);
    EXPECT_EQ(absorb->transform().position(), home) << "it never leaves its point";
    EXPECT_EQ(absorb->setsSummoned, 0);
    b.Run(0.2f);
    ASSERT_EQ(absorb->setsSummoned, 1);
    // The children's speed is that of an ordinary cube in the wave with the set's number: wave 1
    // for the first set, wave 2 for the second.
    const float firstSpeed = b.config.GetCubeMoveSpeed(b.flow->StageIndex, 1);
    for (std::size_t k = 0; k < absorb->children.size(); ++k) {
        const AbsorbChildBossController* c = absorb->children[k];
        EXPECT_TRUE(c->isInEnemyList) << "a summoned child holds the wave";
        EXPECT_FALSE(c->IsEnabled);
        EXPECT_EQ(c->transform().position(), BossStagePointManager::Instance->GetStagePoint(6, static_cast<int>(k) + 1));
        // 5 % of the boss's 3000, so 150 for each child.
        EXPECT_FLOAT_EQ(c->maxHp, 0.05f * absorb->maxHp);
        EXPECT_EQ(c->tier, NConstants::bossTier);
    }
    AbsorbChildBossController* first = absorb->children[0];
    const glm::vec3 start = first->transform().position();
    first->AddHp(-1.0f, false, glm::vec3(0, 0, 1));
    EXPECT_FLOAT_EQ(first->hp, first->maxHp) << "a child still arriving cannot be hit";
    // About 3.3 s after the summon the child still stands on its point. The next 0.4 s complete
    // its arrival.
    b.Run(3.2f);
    EXPECT_EQ(first->transform().position(), start);
    b.Run(0.4f);
    EXPECT_TRUE(first->IsEnabled);
    EXPECT_TRUE(first->isCompletely);
    EXPECT_FLOAT_EQ(first->DefaultMoveSpeed, firstSpeed);
    // Only the distance to the boss is compared, so the check does not depend on the exact speed
    // or path.
    const float before = glm::length(home - first->transform().position());
    b.Run(0.5f);
    EXPECT_LT(glm::length(home - first->transform().position()), before) << "it crawls to its boss";

    // No new set while any child is out; 8 s after the last one is gone, the next, faster.
    for (AbsorbChildBossController* c : absorb->children) {
        // Cleared so that the blow counts; a child still protected would ignore it and the set
        // would never be finished.
        c->invincibilityTime = 0.0f;
        c->AddHp(-c->maxHp, false, glm::vec3(0, 0, 1));
    }
    EXPECT_EQ(absorb->setsSummoned, 1);
    // The wait starts anew when the last child is gone: nothing at 7.9 s, the second set at 8.1 s.
    b.Run(7.9f);
    EXPECT_EQ(absorb->setsSummoned, 1);
    b.Run(0.2f);
    EXPECT_EQ(absorb->setsSummoned, 2);
    // The speed is read only after the arrival, which takes the new children more than 3.3 s.
    b.Run(3.6f);
    EXPECT_FLOAT_EQ(first->DefaultMoveSpeed, b.config.GetCubeMoveSpeed(b.flow->StageIndex, 2));
}

TEST(AbsorbBoss, AChildHealsWhatItHasLeftAndHealingBringsNoReleasesBack) {
    BossBattle b;
    auto* absorb = b.Summon<AbsorbBossController>(7, BT::Absorb, glm::vec3(0.0f, 0.0f, 6.0f));
    // Takes 600 of 3000 hit points, which gives one release and leaves the boss room to be healed.
    b.Hit(*absorb, absorb->maxHp * 0.2f);
    EXPECT_EQ(absorb->releasedPairs, 1);
    for (const EnemyController* e : b.enemies->EnemyList())
        if (e != absorb) {
            EXPECT_TRUE(e->tier == 2 || e->tier == 3) << e->tier;
            EXPECT_FLOAT_EQ(e->maxHp, 100.0f) << "the wave's full reference hit points";
        }
    // The mark for the next release. It is kept here to show that healing leaves it where it is,
    // since otherwise the same damage would release cubes again.
    const float summonHp = absorb->summonHp;
    // Ends the wait for the next set at once instead of running 8 s. The 3.7 s that follow cover
    // the children's arrival.
    absorb->currentChildSummonTime = 0.0f;
    b.Run(3.7f);
    AbsorbChildBossController* child = absorb->children[0];
    ASSERT_TRUE(child->IsEnabled);
    child->invincibilityTime = 0.0f;
    // The child has 5 % of the boss's hit points. Losing 40 % of that, it keeps 3 %, so 90 of its
    // 150.
    child->AddHp(-child->maxHp * 0.4f, false, glm::vec3(0, 0, 1));  // 3 % of the boss left of 5 %
    const float left = child->hp;
    EXPECT_NEAR(left, absorb->maxHp * 0.03f, 1e-3f);
    const float bossBefore = absorb->hp;
    // Put it next to its boss: it arrives at the next frame.
    child->transform().SetPosition(absorb->transform().position() + glm::vec3(0.5f, 0.0f, 0.0f));
    b.Frame();
    EXPECT_EQ(child->heals, 1);
    EXPECT_FALSE(child->isInEnemyList);
    // The boss gains what the child has left, not what it started with: 2400 + 90 = 2490.
    EXPECT_NEAR(absorb->hp, bossBefore + left, 1e-3f);
    EXPECT_FLOAT_EQ(absorb->summonHp, summonHp) << "healing raises no release step again";

    // A destroyed child heals nothing.
    AbsorbChildBossController* other = absorb->children[1];
    other->invincibilityTime = 0.0f;
    const float hpNow = absorb->hp;
    // The same child type, but destroyed on the way. It leaves the list, heals nothing and is not
    // counted as an eliminated cube.
    other->AddHp(-other->maxHp, false, glm::vec3(0, 0, 1));
    EXPECT_FALSE(other->isInEnemyList);
    EXPECT_EQ(b.flow->EliminateCount, 0);
    EXPECT_FLOAT_EQ(absorb->hp, hpNow);
}

TEST(AbsorbBoss, SummonCountCarriesOverAndDeathTakesTheChildrenAlong) {
    BossBattle b;
    const std::size_t pool = b.enemies->reserveEnemyList.size();
    auto* absorb = b.Summon<AbsorbBossController>(7, BT::Absorb);
    absorb->currentChildSummonTime = 0.0f;
    b.Run(0.1f);
    // The counter holds the number of the next set, so it reads 2 after the first one.
    EXPECT_EQ(absorb->summonCount, 2);
    b.Hit(*absorb, absorb->maxHp * 0.5f);
    b.Hit(*absorb, absorb->maxHp);
    EXPECT_FALSE(absorb->IsEnabled);
    for (const AbsorbChildBossController* c : absorb->children) {
        EXPECT_FALSE(c->isInEnemyList) << "children still arriving leave with their boss";
        EXPECT_FALSE(c->gameObject().activeSelf());
    }
    // Longer than the children need to arrive, so an arrival that was still pending after the
    // boss's death would show.
    b.Run(4.0f);
    for (const AbsorbChildBossController* c : absorb->children) EXPECT_FALSE(c->IsEnabled);
    b.ClearCubes();
    EXPECT_EQ(b.flow->waveFinishCount, 1);
    ExpectNoOrphans(b, pool);

    // The next fight goes on from the count the last one reached; it tops out at 10.
    b.Summon<AbsorbBossController>(7, BT::Absorb);
    EXPECT_EQ(absorb->summonCount, 2);
    // Starting at 2, twelve more sets would lead to 14 without the limit.
    for (int i = 0; i < 12; ++i) absorb->SummonChildren();
    EXPECT_EQ(absorb->summonCount, 10);
}

// ---------------------------------------------------------------------------------------------
// Snake

TEST(SnakeGrid, TilesIndicesAndTheStepRules) {
    BossBattle b;
    // No summon here: the grid functions are called directly on the boss object with positions set
    // by hand.
    auto* snake = b.Boss<SnakeBossController>(BT::Snake);
    ASSERT_NE(snake, nullptr);
    EXPECT_EQ(snake->TILE_X, 7);
    EXPECT_EQ(snake->TILE_Z, 6);
    // Called by the test because no summon has prepared the grid.
    snake->TileSetting();
    // The centres are 4 units apart. Columns run from x = -12 to 12, while rows run against z: row
    // 0 lies at z = 10 and row 5 at z = -10.
    EXPECT_EQ(snake->Center(0, 0), glm::vec3(-12.0f, 0.0f, 10.0f));
    EXPECT_EQ(snake->Center(6, 5), glm::vec3(12.0f, 0.0f, -10.0f));

    // The index is cut off, not rounded to the nearest centre. x = -8.1 gives (-8.1 + 12) / 4 =
    // 0.975 and so column 0, while -7.9 gives 1.025 and column 1. For rows it is (10 - z) / 4.
    // Positions beyond the grid end up on its edge tiles.
    struct IndexCase {
        glm::vec3 pos;
        int x, z;
    };
    for (const IndexCase& c : {IndexCase{{-12, 0, 10}, 0, 0}, IndexCase{{-15, 0, 12}, 0, 0},
                               IndexCase{{15, 0, -12}, 6, 5}, IndexCase{{0.5f, 0, 0}, 3, 2},
                               IndexCase{{-8.1f, 0, 6.1f}, 0, 0}, IndexCase{{-7.9f, 0, 5.9f}, 1, 1}}) {
        // Starts from -1, which is no valid index, so a value that GetIndex fails to write is
        // noticed.
        int x = -1, z = -1;
        snake->GetIndex(c.pos, x, z);
        EXPECT_EQ(x, c.x) << c.pos.x << "," << c.pos.z;
        EXPECT_EQ(z, c.z) << c.pos.x << "," << c.pos.z;
    }

    // Behind an element: straight back when free, otherwise to the side; always on the grid.
    const glm::vec3 px(1, 0, 0), mx(-1, 0, 0), pz(0, 0, 1), mz(0, 0, -1);
    // dir is the heading of the element in front, and x and z come in as its tile and go out as
    // the tile behind it. Heading +z from (3, 2) therefore leads to (3, 3), since rows grow
    // towards -z. The returned direction points from the new tile to the old one.
    struct LocateCase {
        glm::vec3 dir;
        int x, z;
        int wantX, wantZ;
        glm::vec3 wantDir;
    };
    for (const LocateCase& c : {LocateCase{pz, 3, 2, 3, 3, pz}, LocateCase{mz, 3, 2, 3, 1, mz},
                                LocateCase{px, 3, 2, 2, 2, px}, LocateCase{mx, 3, 2, 4, 2, mx},
                                LocateCase{px, 0, 2, 0, 1, mz},   // step Z: a row up the grid
                                LocateCase{px, 0, 0, 0, 1, pz},   // step Z from row 0: row 1
                                LocateCase{pz, 0, 5, 1, 5, mx},   // step S from column 0
                                LocateCase{mx, 6, 0, 6, 1, pz}}) {  // off the grid at the last column
        int x = c.x, z = c.z;
        const glm::vec3 d = snake->LocateChildren(c.dir, x, z);
        EXPECT_EQ(x, c.wantX) << c.x << "," << c.z;
        EXPECT_EQ(z, c.wantZ) << c.x << "," << c.z;
        EXPECT_EQ(d, c.wantDir) << c.x << "," << c.z;
        EXPECT_TRUE(snake->InGrid(x, z));
    }
    // Sideways fallbacks at the far corner stay on the grid even when the inner tile is taken.
    snake->tile[5][5].tileType = SnakeBossController::TileType::Boss;
    int x = 6, z = 5;
    snake->LocateChildren(pz, x, z);
    EXPECT_TRUE(snake->InGrid(x, z)) << x << "," << z;

    // The head's tile and heading, the food's tile, and the step expected. When the food lies
    // behind, the head turns aside instead of reversing: with heading +x at (4, 3) and food at (1,
    // 1) it goes to (4, 2). On row 0 or the last column it takes the side that exists.
    struct FindCase {
        glm::vec3 dir;
        int bx, bz, tx, tz;
        int wantX, wantZ;
        glm::vec3 wantDir;
    };
    for (const FindCase& c : {FindCase{px, 1, 1, 4, 1, 2, 1, px}, FindCase{px, 4, 3, 1, 1, 4, 2, pz},
                              FindCase{px, 4, 0, 1, 0, 4, 1, mz}, FindCase{mx, 4, 1, 1, 4, 3, 1, mx},
                              FindCase{pz, 2, 3, 2, 1, 2, 2, pz}, FindCase{pz, 2, 1, 0, 4, 1, 1, mx},
                              FindCase{mz, 6, 1, 6, 0, 5, 1, mx}, FindCase{mz, 2, 1, 5, 1, 3, 1, px}}) {
        // The state is written by hand before FindTarget, which reads these fields and leaves its
        // answer in the next_ fields. Tile (5, 5) is still marked as taken from above, and none of
        // the expected steps uses it.
        snake->boss_x = c.bx;
        snake->boss_z = c.bz;
        snake->target_x = c.tx;
        snake->target_z = c.tz;
        snake->direction = c.dir;
        snake->FindTarget();
        EXPECT_EQ(snake->next_x, c.wantX) << c.bx << "," << c.bz << " to " << c.tx << "," << c.tz;
        EXPECT_EQ(snake->next_z, c.wantZ) << c.bx << "," << c.bz << " to " << c.tx << "," << c.tz;
        EXPECT_EQ(snake->next_direction, c.wantDir) << c.bx << "," << c.bz << " to " << c.tx << "," << c.tz;
    }
}

TEST(SnakeBoss, ArrivesOnTheEdgeWithFourSegmentsAndFoodOnAFreeTile) {
    // Arrival tile, body and food depend on the random seed, so several seeds are tried. The trace
    // names the one that fails.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        BossBattle b(seed);
        // This is tile (3, 2): (0 + 12) / 4 = 3 and (10 - 2) / 4 = 2. With the tank on the grid,
        // the check for food under it has something to find.
        b.PlaceTank(glm::vec3(0.0f, 0.0f, 2.0f));
        auto* snake = b.Summon<SnakeBossController>(8, BT::Snake);
        const glm::vec3 headPos = snake->Center(snake->boss_x, snake->boss_z);
        // The Summon helper has moved the head to its own default spot, so it is put back on the
        // centre of the tile the snake chose.
        snake->transform().SetPosition(headPos);
        EXPECT_TRUE(snake->boss_x == 0 || snake->boss_x == 6 || snake->boss_z == 0 || snake->boss_z == 5);
        ASSERT_EQ(snake->children.size(), 4u);
        const int tiers[] = {4, 4, 3, 3};
        // The first segment has a quarter of the head's hit points, the others the wave's
        // reference of 100.
        const float hps[] = {0.25f * snake->maxHp, 100.0f, 100.0f, 100.0f};
        // Begins with the head's tile, so that the first segment is measured against the head and
        // each later one against the segment before it.
        std::vector<std::pair<int, int>> taken{{snake->boss_x, snake->boss_z}};
        int tankX = 0, tankZ = 0;
        snake->GetIndex(b.tank->CurrentPosition, tankX, tankZ);
        for (std::size_t i = 0; i < 4; ++i) {
            const SnakeBossController::SnakeChild& c = snake->children[i];
            ASSERT_NE(c.part, nullptr);
            EXPECT_EQ(c.part->tier, tiers[i]);
            EXPECT_FLOAT_EQ(c.part->maxHp, hps[i]);
            EXPECT_TRUE(c.part->IsEnabled);
            EXPECT_FALSE(c.part->IsMove);
            EXPECT_TRUE(c.part->isInEnemyList);
            EXPECT_TRUE(snake->InGrid(c.current_x, c.current_z));
            const auto& prev = taken.back();
            // Column and row distance add up to 1 only for tiles that share an edge; a diagonal
            // neighbour gives 2.
            EXPECT_EQ(std::abs(prev.first - c.current_x) + std::abs(prev.second - c.current_z), 1)
                << "segment " << i << " not next to the one in front";
            taken.emplace_back(c.current_x, c.current_z);
        }
        ASSERT_NE(snake->target, nullptr);
        EXPECT_EQ(snake->target->tier, 2);
        EXPECT_FALSE(snake->target->IsMove);
        const std::pair<int, int> food{snake->target_x, snake->target_z};
        EXPECT_EQ(std::count(taken.begin(), taken.end(), food), 0) << "food on the snake";
        EXPECT_FALSE(food.first == tankX && food.second == tankZ) << "food under the tank";
        EXPECT_FLOAT_EQ(snake->AttackDamage, b.config.GetBossDamage(b.config.bossDmgMgnB));

        // Still for 1.5 s, then one tile per 0.5 s (the tank out of its way: a touch holds it).
        b.PlaceTank(glm::vec3(40.0f, 0.0f, 40.0f));
        // No step at 1.45 s. The first ends at 2.0 s, so there is one at 2.05 s, and with those at
        // 2.5 and 3.0 s there are three at 3.05 s.
        b.Run(1.45f);
        EXPECT_EQ(snake->stepsTaken, 0);
        b.Run(0.6f);
        EXPECT_EQ(snake->stepsTaken, 1);
        b.Run(1.0f);
        EXPECT_EQ(snake->stepsTaken, 3);
    }
}

TEST(SnakeBoss, EatingGrowsTheBodyUpToFifteenAndDestroyedFoodIsReplaced) {
    BossBattle b;
    auto* snake = b.Summon<SnakeBossController>(8, BT::Snake);
    snake->transform().SetPosition(snake->Center(snake->boss_x, snake->boss_z));
    b.Run(1.6f);
    int eaten = 0;
    // The limit of 200 rounds, 100 s of battle, lets the test fail instead of running forever when
    // the head never gets to its food.
    for (int i = 0; i < 200 && snake->eaten < 3; ++i) b.Run(0.5f);
    eaten = snake->eaten;
    ASSERT_GE(eaten, 3) << "the head does not reach its food";
    EXPECT_EQ(snake->children.size(), 4u + static_cast<std::size_t>(eaten));
    // The food itself is of tier 2, and the element at the tail after eating has that tier too.
    EXPECT_EQ(snake->children.back().part->tier, 2);

    // The player destroys the food: a new one at the end of the head's next step.
    EnemyController* food = snake->target;
    ASSERT_NE(food, nullptr);
    // Newly placed food may still be protected, and the blow would then do nothing.
    food->invincibilityTime = 0.0f;
    food->AddHp(-food->maxHp * 10.0f, false, glm::vec3(0, 0, 1));
    // Slightly longer than one step of 0.5 s, so the end of a step, when the food is replaced,
    // lies within it.
    b.Run(0.55f);
    ASSERT_NE(snake->target, nullptr);
    // Cubes are pooled, so the same address can come back as a different cube. The pointer counts
    // only together with the serial remembered for it.
    EXPECT_TRUE(SnakeBossController::IsAlive(snake->target, snake->targetSerial));

    // At full length it eats without growing.
    while (snake->children.size() < static_cast<std::size_t>(BossConfig::snake_maxChildNum)) snake->CreateTargetChild();
    const int before = snake->eaten;
    for (int i = 0; i < 200 && snake->eaten == before; ++i) b.Run(0.5f);
    ASSERT_GT(snake->eaten, before);
    EXPECT_EQ(snake->children.size(), static_cast<std::size_t>(BossConfig::snake_maxChildNum));
}

TEST(SnakeBoss, DestroyingASegmentCutsTheBodyAndTheHeadsDeathFreesTheRest) {
    BossBattle b;
    const std::size_t pool = b.enemies->reserveEnemyList.size();
    auto* snake = b.Summon<SnakeBossController>(8, BT::Snake);
    b.Run(3.0f);
    ASSERT_EQ(snake->children.size(), 4u);
    // The pointers are taken before the cut, because the entries behind the destroyed segment
    // disappear from children while their cubes live on.
    EnemyController* first = snake->children[0].part;
    EnemyController* third = snake->children[2].part;
    EnemyController* second = snake->children[1].part;
    second->AddHp(-second->maxHp, false, glm::vec3(0, 0, 1));
    // The snake notices the missing segment when its next frame runs.
    b.Frame();
    ASSERT_EQ(snake->children.size(), 1u) << "the second segment and everything behind it leave";
    EXPECT_EQ(snake->children[0].part, first);
    EXPECT_TRUE(third->IsMove);
    // Freed segments get the speed of a cube of wave 7.
    EXPECT_FLOAT_EQ(third->DefaultMoveSpeed, b.config.GetCubeMoveSpeed(b.flow->StageIndex, 7));
    EXPECT_NEAR(glm::length(third->direction), 1.0f, 1e-4f);
    const glm::vec3 loose = third->transform().position();
    b.Run(0.5f);
    EXPECT_GT(glm::length(third->transform().position() - loose), 0.1f) << "a freed segment moves like a cube";
    // The first segment keeps following the head, a tile behind it.
    b.Run(1.0f);
    const SnakeBossController::SnakeChild& follower = snake->children[0];
    EXPECT_EQ(std::abs(follower.current_x - snake->boss_x) + std::abs(follower.current_z - snake->boss_z), 1);

    // The head dies: the food goes back, every segment breaks loose, the boss is not pooled.
    EnemyController* food = snake->target;
    snake->invincibilityTime = 0.0f;  // a new food makes the head untouchable for 0.1 s
    b.Hit(*snake, snake->maxHp * 2.0f);
    EXPECT_FALSE(snake->IsEnabled);
    EXPECT_TRUE(snake->children.empty());
    EXPECT_TRUE(first->IsMove);
    EXPECT_GT(first->DefaultMoveSpeed, 0.0f);
    // The head may be between two foods at this moment, so there may be nothing to check.
    if (food) {
        EXPECT_FALSE(food->isInEnemyList);
    }
    EXPECT_EQ(b.flow->EliminateCount, 0);
    EXPECT_EQ(b.flow->waveFinishCount, 0) << "the freed cubes hold the wave";
    // The wave ends only when the freed segments and other cubes are gone, and then exactly once.
    b.ClearCubes();
    EXPECT_EQ(b.flow->waveFinishCount, 1);
    ExpectNoOrphans(b, pool);
}

TEST(SnakeBoss, TouchingTheTankHoldsTheHeadForASecond) {
    BossBattle b;
    auto* snake = b.Summon<SnakeBossController>(8, BT::Snake);
    // By 2 s the head is on the move, so standing still afterwards can only come from the touch.
    b.Run(2.0f);
    const int steps = snake->stepsTaken;
    snake->OnCollisionToTank(glm::vec3(1, 0, 0));
    const glm::vec3 held = snake->transform().position();
    b.Run(0.9f);
    EXPECT_EQ(snake->transform().position(), held);
    // 1.6 s after the touch the hold of 1 s is over and a step of 0.5 s has had time to finish.
    b.Run(0.7f);
    EXPECT_GT(snake->stepsTaken, steps);
    EXPECT_FLOAT_EQ(snake->hp, snake->maxHp) << "contact costs the head nothing";
}

// ---------------------------------------------------------------------------------------------
// Values from the balance table that would make a boss unplayable

TEST(BossArrivalValues, NegativeSpeedStandsStillAndNoHitPointsBecomeOne) {
    struct Case {
        float speed;
        float want;
    };
    // Only negative speeds are raised, to 0; a positive one passes unchanged. Hit points below 1
    // become 1, even 0.5.
    for (const Case& c : {Case{-0.5f, 0.0f}, Case{0.0f, 0.0f}, Case{2.0f, 2.0f}})
        EXPECT_FLOAT_EQ(BossEnemyController::ArrivalSpeed(c.speed), c.want) << c.speed;
    for (float hp : {-5.0f, 0.0f, 0.5f}) EXPECT_FLOAT_EQ(BossEnemyController::ArrivalHp(hp), 1.0f) << hp;
    EXPECT_FLOAT_EQ(BossEnemyController::ArrivalHp(250.0f), 250.0f);

    // A Chaser with a slow configured speed on stage 1: 0.3 − 0.8 < 0, so it stands instead of
    // backing away from the tank.
    BossBattle b;
    b.config.bossMoveSpeedA = 0.3f;
    b.flow->StageIndex = 1;
    // Makes sure the settings really give a negative speed. Otherwise the boss would stand still
    // for another reason, or not at all.
    ASSERT_LT(BossController::ChaseSpeed(0.3f, 1), 0.0f);
    auto* chaser = b.Summon<BossController>(3, BT::Chaser, glm::vec3(6.0f, 0.0f, 6.0f));
    b.Run(3.0f);
    EXPECT_FLOAT_EQ(chaser->DefaultMoveSpeed, 0.0f);
    EXPECT_EQ(chaser->transform().position(), glm::vec3(6.0f, 0.0f, 6.0f));

    // A boss table with no hit points still brings a boss that one hit beats.
    BossBattle z;
    // The product with the wave's 100 hit points is 0, which the arrival turns into 1.
    z.config.bossHpMgnB = 0.0f;
    auto* shooter = z.Summon<CubeShooterBossController>(2, BT::CubeShooter);
    EXPECT_FLOAT_EQ(shooter->maxHp, 1.0f);
    EXPECT_TRUE(shooter->IsEnabled);
    z.Hit(*shooter, 1.0f);
    EXPECT_FALSE(shooter->IsEnabled);
    // The boss falls long before its first volley, so no shot cube is left to keep the wave open.
    EXPECT_EQ(z.flow->waveFinishCount, 1);
}

// ---------------------------------------------------------------------------------------------
// Achievements

TEST(BossAchievements, TheFourKindsReportTheirOwnWhenSignedInAndNothingOtherwise) {
    struct Case {
        int index;
        BT kind;
        const char* id;  // "" when the kind reports none
    };
    const Case cases[] = {{4, BT::Laser, "achievement_you_spin_me_right_round"},
                          {5, BT::DropTheCube, "achievement_death_from_above"},
                          {8, BT::Snake, "achievement_snakes_dont_eat_tank"},
                          {6, BT::Tiny, "achievement_small_in_size_huge_in_cube"},
                          {1, BT::Dash, ""},
                          {2, BT::CubeShooter, ""},
                          {3, BT::Chaser, ""},
                          {7, BT::Absorb, ""}};
    // The signed-out round runs the same fights, so an empty report there comes from the missing
    // sign-in alone.
    for (bool signedIn : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + (signedIn ? " signed in" : " signed out"));
            // A new battle for each boss, so that no report from an earlier fight is counted.
            BossBattle b;
            auto& social = MobileSocialPlatformManager::Instance(b.world);
            auto& service = *social.localService();
            service.SetAuthenticated(signedIn);
            auto* boss = b.Summon<BossEnemyController>(c.index, c.kind);
            // Two blows, the first not deadly. The exact count of one report below shows that only
            // the defeat reports.
            b.Hit(*boss, boss->maxHp * 0.5f);
            b.Hit(*boss, boss->maxHp);
            ASSERT_FALSE(boss->IsEnabled);
            const std::vector<std::string>& reported = service.ReportedAchievements();
            if (signedIn && *c.id) {
                ASSERT_EQ(reported.size(), 1u);
                EXPECT_EQ(reported[0], c.id);
            } else {
                EXPECT_TRUE(reported.empty());
            }
        }
    }
}

}  // namespace
}  // namespace qs::test
