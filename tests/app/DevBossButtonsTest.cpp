// The lobby's developer boss buttons (--dev), in the real game scene: each of the eight starts a
// boss wave that brings its own kind, whose boss arrives and fights.
#include <gtest/gtest.h>

#include "GameRun.h"
#include "battle/AbilitySelectUIController.h"
#include "battle/EnemyManager.h"
#include "battle/EnemyController.h"
#include "battle/InGameManager.h"
#include "engine/ui/Button.h"
#include "engine/scene/GameObject.h"
#include "lobby/MainUIController.h"

namespace qs {
namespace {

using BT = EnemyManager::BossType;

// Plays a fresh headless game for each button: press it in the lobby, pick the first ability
// offered, let the battle run, then compare the wave and the boss with the expected kind. The
// steps depend on each other, so asserts guard the pointers before they are used.
TEST(DevBossButtons, EachStartsTheBossWaveOfItsKind) {
    // The order must match the lobby's buttons: index 3 presses the fourth button and expects
    // Laser.
    const BT kinds[8] = {BT::Dash, BT::CubeShooter, BT::Chaser, BT::Laser,
                         BT::DropTheCube, BT::Tiny, BT::Absorb, BT::Snake};
    // Set before any game is built and kept on through all eight runs.
    app::GameScene::devControls = true;
    for (int b = 0; b < 8; ++b) {
        SCOPED_TRACE(EnemyManager::BossTypeName(kinds[b]));
        test::GameRun g;
        ASSERT_TRUE(g.InLobby()) << g.error();
        engine::Button* button = MainUIController::Instance->bossButtons[static_cast<std::size_t>(b)];
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
        g.Seconds(1.0);
        ASSERT_NE(AbilitySelectUIController::Instance, nullptr);
        AbilitySelectUIController::Instance->SelectAbility(0);
        // Four seconds are 240 frames at the run's 60 per second, time for the boss to arrive.
        g.Seconds(4.0);
        ASSERT_NE(InGameManager::Instance, nullptr);
        EXPECT_EQ(InGameManager::Instance->WaveIndex, InGameManager::kBossWave);
        EnemyManager* enemies = EnemyManager::Instance;
        ASSERT_NE(enemies, nullptr);
        EXPECT_EQ(enemies->battleBoss, kinds[b]);
        // Indexed by the kind's enum value, not by the button's position.
        const EnemyController* boss = enemies->enemyBoss[static_cast<std::size_t>(kinds[b])];
        ASSERT_NE(boss, nullptr);
        EXPECT_TRUE(boss->isInEnemyList);
        EXPECT_TRUE(boss->gameObject().activeInHierarchy());
    }
    app::GameScene::devControls = false;
}

}  // namespace
}  // namespace qs
