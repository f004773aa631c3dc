// Boss fights drawn through the real GL renderer (under Xvfb when DISPLAY is set, else SDL's
// offscreen EGL driver): each boss kind in the assembled battlefield with its telegraph showing
// (the Dash boss's aiming line, the Laser boss's burning beams, the CubeShooter's glowing
// muzzle, the falling blocks' ground warnings, the Absorb boss's children on their way, the
// Snake's body and food), and the golden boss of the extra
// gold wave with its coins. Each frame must hold the boss's own colour, and is kept as
// build/<preset>/screenshots/boss_<name>.png for a human look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleSceneBuilder.h"
#include "battle/EnemyManager.h"
#include "battle/InGameCameraController.h"
#include "battle/InGameManager.h"
#include "battle/bosses/AbsorbBossController.h"
#include "battle/bosses/AbsorbChildBossController.h"
#include "battle/bosses/BossAttackColliderController.h"
#include "battle/bosses/CubeShooterBossController.h"
#include "battle/bosses/DropTheCubeBossController.h"
#include "battle/bosses/DroppedCubeBossController.h"
#include "battle/bosses/SnakeBossController.h"
#include "battle/bosses/DashBossController.h"
#include "battle/bosses/ExtraGoldBossController.h"
#include "battle/bosses/ExtraGoldMode.h"
#include "battle/bosses/LaserBossController.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/Light.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "../support/GlTestSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tank/TankAssembly.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"

namespace qs {
namespace {

using BT = EnemyManager::BossType;

struct Case {
    const char* name;
    int bossIndex;
    BT kind;
    float seconds;                              // game time before the picture
    glm::vec3 colour;                           // the boss's own colour, 0..1
    std::function<void(EnemyController&)> act;  // what happens meanwhile (may be empty)
};

int PixelsNear(const std::vector<std::uint8_t>& rgba, const glm::vec3& c, int tolerance) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const int d = std::abs(rgba[i] - static_cast<int>(c.r * 255)) +
                      std::abs(rgba[i + 1] - static_cast<int>(c.g * 255)) +
                      std::abs(rgba[i + 2] - static_cast<int>(c.b * 255));
        n += d < tolerance ? 1 : 0;
    }
    return n;
}

TEST(BossScreenshot, EveryBossIsDrawnWithItsTelegraph) {
    test::GlTestSurface surface = test::GlTestSurface::Open(1280, 720);
    ASSERT_TRUE(surface.window) << surface.error;
    ASSERT_TRUE(surface.renderer) << surface.error;
    auto& window = surface.window;
    auto& renderer = surface.renderer;
    const std::filesystem::path out = test::GlTestSurface::ScreenshotDir();

    const Case cases[] = {
        {"chaser", 3, BT::Chaser, 3.5f, {1.0f, 0.5f, 0.0f}, {}},
        {"tiny",
         6,
         BT::Tiny,
         3.5f,
         {1.0f, 0.5f, 0.0f},
         [](EnemyController& boss) { boss.AddHp(-boss.maxHp * 0.45f, true, glm::vec3(0, 0, 1)); }},
        {"dash_aiming", 1, BT::Dash, 5.5f, {1.0f, 0.5f, 0.0f}, {}},
        // Just after the blast the debris is flying out; the colour is the debris'.
        {"chaser_explosion",
         3,
         BT::Chaser,
         3.05f,
         {1.0f, 0.35f, 0.07f},
         [](EnemyController& boss) { boss.AddHp(-boss.maxHp * 2.0f, false, glm::vec3(0, 0, 1)); }},
        {"laser_burning",
         4,
         BT::Laser,
         5.0f,
         {1.0f, 0.5f, 0.0f},
         [](EnemyController& boss) {
             auto& laser = static_cast<LaserBossController&>(boss);
             laser.SetDefaultSpeed(0.0f);
             laser.currentAttackCoolTime = 0.0f;
         }},
        {"laser_warning",
         4,
         BT::Laser,
         3.4f,
         {1.0f, 0.5f, 0.0f},
         [](EnemyController& boss) {
             auto& laser = static_cast<LaserBossController&>(boss);
             laser.SetDefaultSpeed(0.0f);
             laser.currentAttackCoolTime = 0.0f;
         }},
        // The wind-up: the muzzle glows full just before the first volley, one cube already out.
        {"cubeshooter_windup", 2, BT::CubeShooter, 4.55f, {1.0f, 0.5f, 0.0f}, {}},
        // Blocks called down: the red warning discs on the floor, one block landed beside them.
        {"dropthecube_meteors", 5, BT::DropTheCube, 6.6f, {1.0f, 0.5f, 0.0f}, {}},
        // The children crawling in from the corners towards their boss.
        {"absorb_children",
         7,
         BT::Absorb,
         7.5f,
         {1.0f, 0.5f, 0.0f},
         [](EnemyController& boss) { static_cast<AbsorbBossController&>(boss).currentChildSummonTime = 0.0f; }},
        // Head, body and food on the grid, a few steps in.
        {"snake_body", 8, BT::Snake, 4.0f, {1.0f, 0.5f, 0.0f}, {}},
        {"extra_gold",
         9,
         BT::ExtraGold,
         4.0f,
         {1.0f, 0.73f, 0.04f},  // gold, not the white of its base colour
         [](EnemyController& boss) {
             for (int i = 0; i < 30; ++i) {
                 boss.AddHp(-1.0f, false, glm::vec3(0, 0, 1));
                 boss.invincibilityTime = 0.0f;
             }
         }},
    };
    int burningRed = -1;  // red pixels of the burning beams, once drawn
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserConfig config;
        config.cubeDefaultHp = 10.0f;
        config.cubeHpPerStage = 1.2f;
        config.cubeDefaultMoveSpeedTier1 = 3.0f;
        config.cubeDefaultMoveSpeedTier2 = 4.0f;
        config.cubeDefaultDamage = 5.0f;
        config.bossHpMgnA = config.bossHpMgnB = config.bossHpMgnC = 30.0f;
        config.bossMoveSpeedA = 2.0f;
        config.bossMoveSpeedC = 6.0f;
        config.moveSpeed = 5.0f;
        UserConfig::SetInstance(&config);
        UserData::ResetInstance();
        {
            engine::World world;
            world.random().SetSeed(11);
            engine::RenderWorld renderWorld;
            renderWorld.Attach(world);
            renderWorld.textures = renderer.get();

            engine::GameObject* cameraObject = world.CreateObject("Main Camera");
            cameraObject->AddComponent<engine::Camera>()->fieldOfView = 50.0f;
            engine::GameObject* sunObject = world.CreateObject("Directional Light");
            auto* sun = sunObject->AddComponent<engine::Light>();
            sun->shadowStrength = 0.7f;
            sunObject->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
            auto* game = world.CreateObject("InGameManager")->AddComponent<InGameManager>();
            game->StageIndex = 3;
            game->WaveIndex = c.bossIndex == 9 ? 11 : 10;
            const BattleSceneBuilder::Objects battle =
                BattleSceneBuilder::Build(world, game->MapWidth, game->MapHeight, cameraObject, sun);
            TankAssembly::BuildArmory(world);
            TankController* tank = TankAssembly::BuildTank(world, "Tank", TankAssembly::Paint{});
            tank->tankBuff = TankAssembly::BuildTankBuff(world);
            tank->SetMyTank();
            if (battle.camera) battle.camera->SetAngleState(InGameCameraController::AngleState::InGame);

            auto frame = [&world] {
                world.BeginFrame(1.0f / 30.0f);
                while (world.StepFixed()) {
                }
                world.UpdatePhase();
                world.SequencePhase();
                world.LateUpdatePhase();
                world.EndOfFramePhase();
            };
            frame();
            tank->SetTankStat(1e6f, 1.0f, config.moveSpeed);
            if (tank->TankWeapon()) tank->TankWeapon()->SetIsFireEnable(false);
            tank->transform().SetPosition(glm::vec3(-4.0f, 0.0f, -3.0f));
            if (c.bossIndex == 9) ExtraGoldMode::Instance->Begin();
            battle.enemies->stageMaxHp = 100.0f;
            battle.enemies->SummonBoss(c.bossIndex);
            EnemyController* boss = battle.enemies->enemyBoss[static_cast<int>(c.kind)];
            ASSERT_NE(boss, nullptr);
            // The Absorb boss and the Snake stand where their own rules put them.
            if (c.kind != BT::Absorb && c.kind != BT::Snake) boss->transform().SetPosition(glm::vec3(3.0f, 0.0f, 2.0f));
            for (float t = 0.0f; t < c.seconds; t += 1.0f / 30.0f) {
                frame();
                if (c.act && t >= 2.6f && t < 2.6f + 1.0f / 30.0f) c.act(*boss);
            }
            if (c.kind == BT::Dash) {
                EXPECT_EQ(static_cast<DashBossController*>(boss)->dashDir, DashBossController::DashDirection::Stay);
            }
            if (c.kind == BT::CubeShooter) {
                EXPECT_GT(static_cast<CubeShooterBossController*>(boss)->windUp, 0.9f);
            }
            if (c.kind == BT::DropTheCube) {
                int falling = 0, landed = 0;
                for (const DroppedCubeBossController* block : static_cast<DropTheCubeBossController*>(boss)->childList)
                    (block->IsFalling() ? falling : landed) += 1;
                EXPECT_GE(falling, 1) << "no warning showing";
                EXPECT_GE(landed, 1) << "no block on the ground";
            }
            if (c.kind == BT::Absorb) {
                for (const AbsorbChildBossController* child : static_cast<AbsorbBossController*>(boss)->children)
                    EXPECT_TRUE(child->IsEnabled);
            }
            if (c.kind == BT::Snake) {
                EXPECT_GE(static_cast<SnakeBossController*>(boss)->stepsTaken, 3);
            }

            engine::RenderQueue queue;
            renderWorld.BuildQueue(queue);
            renderer->Render(queue, nullptr);
            std::vector<std::uint8_t> rgba;
            int w = 0, h = 0;
            ASSERT_TRUE(renderer->ReadPixels(rgba, w, h));
            window->SwapBuffers();
            EXPECT_EQ(engine::ImageWriter::SavePng(out / ("boss_" + std::string(c.name) + ".png"), w, h, rgba.data()),
                      "");
            EXPECT_GT(PixelsNear(rgba, c.colour, 90), 400) << "the boss is not drawn in its colour";
            if (c.kind == BT::Laser) {
                // The warning is a thin red line where the beam will burn; the burn a wide band.
                const bool burning = std::string(c.name) == "laser_burning";
                const int red = PixelsNear(rgba, {1.0f, 0.15f, 0.15f}, 90);
                EXPECT_EQ(static_cast<LaserBossController*>(boss)->attackCollider[0]->isOn, burning);
                if (burning) {
                    EXPECT_GT(red, 800) << "no burning beam on screen";
                    burningRed = red;
                } else {
                    EXPECT_GT(red, 200) << "no warning line on screen";
                    ASSERT_GT(burningRed, 0) << "the burning case comes first";
                    EXPECT_LT(red * 2, burningRed) << "the warning is drawn as wide as the burn";
                }
            }
        }
        UserConfig::SetInstance(nullptr);
        UserData::ResetInstance();
    }
}

}  // namespace
}  // namespace qs
