// The lobby, its currency bar and the pause menu drawn through the real GL renderer (under
// Xvfb when DISPLAY is set, else SDL's offscreen EGL driver). The labels a player needs must
// hold drawn glyphs; each frame is kept as build/<preset>/screenshots/lobby_<code>.png and
// pause_<code>.png for a human look.
#include <gtest/gtest.h>

#include <string>

#include "LobbyScene.h"
#include "../support/ScreenshotStage.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/PauseUIController.h"

namespace qs {
namespace {

using Manager = LocalizationParsingManager;

// Draws both screens once per language and counts the drawn pixels inside the labels. A language
// whose glyphs are not drawn falls below the limits, which a comparison of strings would not
// notice.
TEST(LobbyScreenshotTest, LobbyAndPauseDrawTheirLabels) {
    engine::Log::SetStderrEnabled(false);
    test::GlTestSurface surface = test::GlTestSurface::Open(1280, 720);
    // A machine that cannot open a window skips the test, but a window without a renderer counts
    // as a failure.
    if (!surface.window) GTEST_SKIP() << "no GL: " << surface.error;
    ASSERT_NE(surface.renderer, nullptr) << surface.error;

    test::TempStore store;
    test::EnglishHost host;
    Manager language(host, Manager::LanguageType::English);
    UserConfig config;
    config.hp_cost_default = 120.0f;
    config.dmg_cost_default = 150.0f;
    config.gold_cost_default = 4000.0f;
    config.moveSpeed = 6.0f;
    // Must come before the controllers are built, and is undone at the end because config is a
    // local variable.
    UserConfig::SetInstance(&config);
    UserData::ResetInstance();
    UserData::Instance().InitializeData();
    UserData::Instance().upgradeLevel = {4, 2, 1};
    UserData::Instance().unlimitGold = UnlimitInt(1250.0f, 0);
    UserData::Instance().remainDoubleTime = 5400.0f;
    {
        // The inner block ends the stage and its world while the configuration and the record are
        // still registered.
        test::ScreenshotStage stage(surface);
        engine::World& world = stage.world;
        auto* bar = GoldAndGemUIController::Build(world);
        auto* main = MainUIController::Build(world, false);
        auto* pause = PauseUIController::Build(world, false);
        stage.Frames(2);
        for (Manager::LanguageType lang : {Manager::LanguageType::English, Manager::LanguageType::Japaness,
                                           Manager::LanguageType::Thai}) {
            const std::string code(Manager::languageCode[static_cast<int>(lang)]);
            SCOPED_TRACE(code);
            language.ChangeLanguage(lang);
            // Set again on each pass, so the free upgrade is due whenever the lobby opens, however
            // long the earlier passes took.
            UserData::SetFreeUpgradeTime(Utility::Now() - std::chrono::minutes(1));
            main->SetOnUI();
            // Gives the lobby time to finish opening, so that no half-faded label is measured.
            stage.Frames(90);
            const test::Shot lobby = stage.Shoot("lobby_" + code);
            const float scale = stage.Scale();
            auto* play = main->playButton->gameObject().GetComponentInChildren<engine::Text>(true);
            // The limits follow the length of the text: a short cost or gold amount needs 20
            // pixels, the play label 80.
            EXPECT_GT(test::InkPixels(lobby, *play, scale), 80);
            EXPECT_GT(test::InkPixels(lobby, *main->rows[0].costText, scale), 20);
            EXPECT_GT(test::InkPixels(lobby, *bar->goldText, scale), 20);
            EXPECT_GT(test::InkPixels(lobby, *main->stageText->gameObject().GetComponent<engine::Text>(), scale), 60);

            pause->AddAbility(UserConfig::AbilityType::Shield);
            pause->AddAbility(static_cast<UserConfig::AbilityType>(0));
            pause->AddAbility(static_cast<UserConfig::AbilityType>(3));
            pause->SetOnUI(5, 7, false, 42);
            pause->SelectAbilitySlot(0);
            stage.Frames(40);
            const test::Shot paused = stage.Shoot("pause_" + code);
            EXPECT_GT(test::InkPixels(paused, *pause->destroyedText, scale), 30);
            // The pause menu has to be gone before the next pass photographs the lobby.
            pause->CloseUI();
            stage.Frames(30);
        }
    }
    UserConfig::SetInstance(nullptr);
    UserData::ResetInstance();
}

}  // namespace
}  // namespace qs
