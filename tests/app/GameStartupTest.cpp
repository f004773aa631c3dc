// A game run's start-up with the shipped configuration and a real data folder: the loading
// scene reaches "GameScene", the record, settings, log and analytics land in the data folder;
// a broken configuration stops start-up with the loader's message and touches no record.
#include "app/GameStartup.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/UserData.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/World.h"
#include "platform/Analytics.h"

namespace {

namespace fs = std::filesystem;
using qs::LoadingSceneManager;

class GameStartupRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qs-startup-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        qs::UserData::ResetInstance();
    }
    void TearDown() override {
        engine::Resources::SetSearchFolders({});
        engine::DataFolder::ClearOverride();
        engine::Log::CloseFile();
        qs::UserData::ResetInstance();
        fs::remove_all(dir_);
    }
    // Runs the start-up in a fresh world until the game scene or a stop.
    bool Run() {
        qs::app::GameStartup startup;
        std::string error;
        EXPECT_TRUE(startup.Open(dir_ / "data", error)) << error;
        engine::World world;
        bool gameScene = false;
        world.RegisterScene(LoadingSceneManager::kGameSceneName, [&](engine::World&) { gameScene = true; });
        startup.RegisterLoadingScene(world);
        world.LoadScene(LoadingSceneManager::kLoadingSceneName);
        engine::NullBackend backend(1.0 / 60.0);
        for (int frame = 0; frame < 300 && !gameScene && !world.quitRequested(); ++frame) engine::RunFrame(world, backend);
        return gameScene;
    }
    fs::path dir_;
};

TEST_F(GameStartupRun, TheShippedConfigurationStartsTheGameAndFillsTheDataFolder) {
    {
        // A player who has played before.
        fs::create_directories(dir_ / "data");
        engine::Settings settings(dir_ / "data" / "settings.db");
        engine::Settings::SetCurrent(&settings);
        qs::UserData::Instance().InitializeData();
        qs::UserData::Instance().gem = 4242;
        ASSERT_TRUE(qs::UserData::SaveData());
        engine::Settings::SetCurrent(nullptr);
        qs::UserData::ResetInstance();
    }
    ASSERT_TRUE(Run()) << LoadingSceneManager::StartupError();
    EXPECT_TRUE(LoadingSceneManager::StartupError().empty());
    EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.db"));
    EXPECT_TRUE(fs::exists(dir_ / "data" / "quarry-siege.log"));
    std::ifstream analytics(dir_ / "data" / platform::Analytics::kFileName);
    std::string line;
    ASSERT_TRUE(std::getline(analytics, line));
    EXPECT_NE(line.find("zirozedo_lanch"), std::string::npos);
    EXPECT_EQ(qs::UserData::GetLimits().talentMaxLevel.size(), 12u);
    EXPECT_EQ(engine::Settings::Current(), nullptr) << "the run's settings are released with it";
    EXPECT_FALSE(LoadingSceneManager::LastLoadReport().newRecord);
    EXPECT_EQ(qs::UserData::Instance().gem, 4242);
}

TEST_F(GameStartupRun, ABrokenConfigurationStopsStartUpWithItsMessage) {
    fs::create_directories(dir_ / "assets" / "ConfigData");
    std::ofstream(dir_ / "assets" / "ConfigData" / "vantor_tank.xml") << "<vantor><broken";
    engine::Resources::SetSearchFolders({dir_ / "assets"});
    EXPECT_FALSE(Run());
    EXPECT_NE(LoadingSceneManager::StartupError().find("vantor_tank"), std::string::npos)
        << LoadingSceneManager::StartupError();
    // Nothing was loaded or saved.
    engine::Settings settings(dir_ / "data" / "settings.db");
    EXPECT_FALSE(settings.HasKey("GameData"));
}

}  // namespace
