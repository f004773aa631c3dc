/*
 * Starts the shell on a settings database and checks which language it takes, which managers it
 * registers and that the scene's panels get built. The fixture gives each test an emptied folder,
 * a silent audio device and a quiet log. Each language case has its own database and world, so one
 * forced language cannot leak into the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/World.h"
#include "shell/AndroidBackButtonManager.h"
#include "shell/AudioManager.h"
#include "shell/ShellSetup.h"

namespace qs {
namespace {

using Lang = LocalizationParsingManager::LanguageType;

class ShellSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its driver when audio opens, so this has to come first; the dummy one needs no
        // sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::Audio::Open();
        dir = std::filesystem::path(QS_BINARY_DIR) / "test-data" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A database left by an earlier run would bring its old settings along.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetStderrEnabled(true);
        engine::Audio::Close();
    }
    std::filesystem::path dir;
};

TEST_F(ShellSetupTest, CommandLineLanguageIsForcedForTheRunOnly) {
    struct Case {
        const char* lang;
        bool ok;
        Lang expected;
    } cases[] = {{"ko", true, Lang::Korean},
                 {"zh-TW", true, Lang::Chiness_Traditional},
                 {"zh-Hans", true, Lang::Chiness_Simplified},
                 {"HI", true, Lang::Hindi},
                 {"xx", false, Lang::English}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        engine::Settings settings(dir / (std::string(c.lang) + ".db"));
        settings.SetInt("LocalizationIndex", 5);
        engine::World world;
        std::string error;
        // The second value is the country: "de" is what makes the EU check below true, whatever
        // the language.
        auto shell = ShellSetup::Create(world, settings, {std::string(c.lang), std::string("de")}, error);
        ASSERT_EQ(shell != nullptr, c.ok) << error;
        // An unknown code gives no shell, only an error text, so the checks further down must be
        // skipped.
        if (!c.ok) {
            EXPECT_NE(error.find("unknown language 'xx'"), std::string::npos);
            continue;
        }
        EXPECT_EQ(shell->language().GetCurrentSystemLanguage(), c.expected);
        EXPECT_EQ(settings.GetInt("LocalizationIndex"), 5);  // the player's own choice stays
        EXPECT_TRUE(LocalizationParsingManager::IsEUCountry());
        EXPECT_EQ(AudioManager::Instance(), &shell->audio());
        EXPECT_EQ(AndroidBackButtonManager::Instance(), &shell->back());
    }
}

TEST_F(ShellSetupTest, PanelsAreBuiltForTheScene) {
    engine::Settings settings(dir / "settings.db");
    engine::World world;
    std::string error;
    auto shell = ShellSetup::Create(world, settings, {}, error);
    ASSERT_NE(shell, nullptr) << error;
    const ShellSetup::Panels panels = ShellSetup::BuildPanels(world);
    EXPECT_NE(panels.popup, nullptr);
    EXPECT_NE(panels.loading, nullptr);
}

}  // namespace
}  // namespace qs
