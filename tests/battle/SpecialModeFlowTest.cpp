// The battle flow of a special-mode run: its stage and waves, the gears of a clear, the failure
// after one repair offer, and nothing paid or advanced that belongs to normal battles.
#include <gtest/gtest.h>

#include "../core/TempStore.h"
#include "../tank/TankTestWorld.h"
#include "battle/EmergencyRepairUIController.h"
#include "battle/InGameManager.h"
#include "core/UserData.h"
#include "lobby/SpecialModeResultUIController.h"

namespace qs {
namespace {

// A world with the saved stage at 16 and both the repair and the result window already in place.
// Members are built before the constructor body runs, so the temporary store exists before the
// user data is touched.
struct SpecialWorld : test::TankTestWorld {
    SpecialWorld() {
        // Offsets and rewards are indexed by level: from stage 16, level 1 plays stage 16 + 2 = 18
        // and pays 25 gears.
        config.challengeModeStageOffset = {-3, 2, 8};
        config.challengeModeReward = {10, 25, 50};
        config.cubeDefaultGold = 10.0f;
        config.totalGoldMod = 1000;
        config.defaultGoldMultiply = 1.0f;
        repair = world.CreateObject("EmergencyRepairUI")->AddComponent<EmergencyRepairUIController>();
        result = SpecialModeResultUIController::Build(world);
        UserData::Instance().currentStage = 16;
        Frames(2);
    }
    test::TempStore store;  // the level's clear flag is a stored setting
    EmergencyRepairUIController* repair = nullptr;
    SpecialModeResultUIController* result = nullptr;
};

TEST(SpecialModeFlowTest, RunsOnTheShiftedStageFromWaveSix) {
    // The first three rows are plain sums, such as 16 + 8 = 24. Stage 2 at level 0 would give 2 -
    // 3 = -1 and is raised to 1. Level 5 has no offset and takes the one of level 0, so 7 - 3 = 4.
    struct Case {
        int stage, level, battleStage;
    } cases[] = {{16, 0, 13}, {16, 1, 18}, {16, 2, 24}, {2, 0, 1}, {7, 5, 4}};
    for (const Case& c : cases) {
        SpecialWorld w;
        // Replaces the 16 set by the constructor and has to come before the start, because the
        // battle stage is worked out from it.
        UserData::Instance().currentStage = c.stage;
        w.game->StartSpecialModeWave(c.level);
        EXPECT_EQ(w.game->StageIndex, c.battleStage) << c.stage << "/" << c.level;
        EXPECT_TRUE(w.game->IsSpecialMode);
        EXPECT_EQ(w.game->WaveIndex, InGameManager::kSpecialModeFirstWave - 1);
        EXPECT_GE(w.game->SpecialModeLevel, 0);
        EXPECT_LE(w.game->SpecialModeLevel, 2) << "an unknown level is played as Easy";
    }
}

TEST(SpecialModeFlowTest, ClearPaysGearsSetsTheFlagAndLeavesTheStage) {
    SpecialWorld w;
    UserData& data = UserData::Instance();
    // User data is a singleton, so gears and gold are compared with their values before the run
    // and not with fixed totals.
    const int gears = data.gear;
    const UnlimitInt gold = data.unlimitGold;
    w.game->StartSpecialModeWave(1);
    // Jumps to the boss wave so that the next finished wave ends the run as a clear.
    w.game->WaveIndex = InGameManager::kBossWave;
    w.game->AddEliminateCount(20);
    // Read right before the finish, so that saves made while starting the run cannot satisfy the
    // check below.
    const std::int64_t saves = UserData::SaveCount();
    w.game->ProcessWaveFinish();
    w.Frames(10);
    EXPECT_EQ(data.gear, gears + 25);
    EXPECT_EQ(data.specialModeClearCount, 1);
    EXPECT_TRUE(UserData::GetIsSpecialModeClear("Normal"));
    EXPECT_GT(UserData::SaveCount(), saves) << "the clear was not saved at once";
    EXPECT_EQ(data.currentStage, 16) << "a special run raised the stage";
    EXPECT_EQ(data.unlimitGold.StrValue(), gold.StrValue()) << "a special run paid gold";
    EXPECT_TRUE(w.result->IsOpen());
    EXPECT_TRUE(w.result->shownClear);
    EXPECT_FALSE(w.game->IsSpecialMode);
    EXPECT_TRUE(w.game->lastBattleSpecial);
    EXPECT_EQ(w.game->lastBattleEnd, InGameManager::BattleEnd::StageClear);
}

TEST(SpecialModeFlowTest, GameOverOffersOneRepairThenShowsTheFailureWithoutGold) {
    SpecialWorld w;
    UserData& data = UserData::Instance();
    const UnlimitInt gold = data.unlimitGold;
    w.game->StartSpecialModeWave(2);
    w.game->WaveIndex = 7;
    w.game->AddEliminateCount(30);
    w.game->ProcessGameOver();
    EXPECT_EQ(w.repair->offerCount, 1);
    // Declining the offer is what lets the battle go on to its failure result.
    w.repair->CloseUI(EmergencyRepairUIController::RepairType::NoRepair);
    w.Frames(3);
    EXPECT_TRUE(w.result->IsOpen());
    EXPECT_FALSE(w.result->shownClear);
    EXPECT_EQ(w.result->shownLevel, 2);
    EXPECT_EQ(w.game->lastBattleEnd, InGameManager::BattleEnd::GameOver);
    EXPECT_EQ(data.unlimitGold.StrValue(), gold.StrValue());
    EXPECT_FALSE(UserData::GetIsSpecialModeClear("Hard"));
    EXPECT_EQ(data.specialModeClearCount, 0);
    // Retry starts the same level; OK ends the battle once.
    int retried = -1, finished = 0;
    // Both callbacks are replaced before a button is pressed, so the presses are only recorded.
    // The -1 is no valid level and shows whether retry was called at all.
    w.result->retryLevel = [&](int level) { retried = level; };
    w.result->finishBattle = [&] { ++finished; };
    w.result->PressRetry();
    w.result->PressOk();
    EXPECT_EQ(retried, 2);
    EXPECT_EQ(finished, 0) << "OK after retry ended the battle a second time";
}

}  // namespace
}  // namespace qs
