// What a battle schedules ends with it: a battle started right after another one ended must not
// get the old battle's game over or its wave end.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "battle/AbilitySelectUIController.h"
#include "battle/EnemyManager.h"
#include "battle/GameOverUIController.h"
#include "battle/InGameManager.h"
#include "lobby/MainUIController.h"
#include "lobby/PauseUIController.h"
#include "tank/TankController.h"

namespace qs {
namespace {

using test::GameRun;

void StartAndPick(GameRun& g) {
    MainUIController::Instance->StartGame();
    g.Frames(2);
    ASSERT_TRUE(AbilitySelectUIController::Instance->IsVisible());
    AbilitySelectUIController::Instance->SelectAbility(0);
}

// Die, pause, leave, play again within the second the tank waits before its game over.
TEST(BattleTimers, ADeadTanksGameOverCallDoesNotReachTheNextBattle) {
    GameRun g;
    ASSERT_TRUE(g.InLobby()) << g.error();
    StartAndPick(g);
    g.Seconds(3.5);
    TankController::Instance->AddHp(-1e9f);
    g.Frames(2);
    ASSERT_TRUE(PauseUIController::Instance->OpenForBattle());
    g.Frames(10);
    PauseUIController::Instance->ExitGame();
    g.Frames(5);
    ASSERT_TRUE(g.InLobby());
    StartAndPick(g);
    g.Seconds(3.0);
    InGameManager* game = InGameManager::Instance;
    EXPECT_EQ(game->gameOverCount, 0);
    EXPECT_FALSE(GameOverUIController::Instance->IsVisible());
    EXPECT_FALSE(TankController::Instance->IsDie);
    EXPECT_EQ(game->WaveIndex, 1);
    EXPECT_EQ(game->lastBattleEnd, InGameManager::BattleEnd::None);
}

// Leave a wave with cubes on the field and start again at once: the emptied list of the old
// battle must not count as the new battle's first wave cleared.
TEST(BattleTimers, TheOldBattlesWaveEndDoesNotSkipTheNextBattlesFirstWave) {
    GameRun g;
    ASSERT_TRUE(g.InLobby()) << g.error();
    StartAndPick(g);
    g.Seconds(1.0);
    ASSERT_FALSE(EnemyManager::Instance->EnemyList().empty());
    ASSERT_TRUE(PauseUIController::Instance->OpenForBattle());
    g.Frames(2);
    PauseUIController::Instance->ExitGame();
    StartAndPick(g);
    g.Seconds(0.3);
    InGameManager* game = InGameManager::Instance;
    EXPECT_EQ(game->WaveIndex, 1);
    EXPECT_FALSE(AbilitySelectUIController::Instance->IsVisible()) << "no choice for wave 2";
    g.Seconds(1.0);
    EXPECT_EQ(game->WaveIndex, 1);
    EXPECT_FALSE(EnemyManager::Instance->EnemyList().empty()) << "wave 1's cubes came";
}

}  // namespace
}  // namespace qs
