// The economy's panels drawn through the real GL renderer (under Xvfb when DISPLAY is set, else
// SDL's offscreen EGL driver) in several languages: the simulated video, offline gold, the gold
// boost, a time ticket and the gold shop at both pages. Their main labels must hold drawn glyphs;
// each frame is kept as build/<preset>/screenshots/<panel>_<code>.png for a human look.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "../support/ScreenshotStage.h"
#include "LobbyScene.h"
#include "engine/ui/Button.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/GoldBonusUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/OfflineGoldUIController.h"
#include "lobby/TimeTicketUIController.h"
#include "shell/GoldShopUIController.h"
#include "shell/ShellSetup.h"
#include "shell/SimulatedVideoUIController.h"

namespace qs {
namespace {

using Manager = LocalizationParsingManager;

// Some label fields point to another component on the same object. The result is dereferenced
// unchecked, so that object must carry a Text.
engine::Text& TextOf(engine::Component* c) { return *c->gameObject().GetComponent<engine::Text>(); }

// The panels are built once and reused, so seven entries in five languages give 35 shots from one
// world. Player data, configuration and language are shared state, which is why entries set the
// values they depend on just before opening.
TEST(EconomyScreenshotTest, EveryEconomyPanelDrawsItsLabelsInSeveralLanguages) {
    engine::Log::SetStderrEnabled(false);
    test::GlTestSurface surface = test::GlTestSurface::Open(1280, 720);
    if (!surface.window) GTEST_SKIP() << "no GL: " << surface.error;
    // No window means the machine has no GL and the test is skipped; a window without a renderer
    // is a real failure.
    ASSERT_NE(surface.renderer, nullptr) << surface.error;

    test::TempStore store;
    test::EnglishHost host;
    Manager language(host, Manager::LanguageType::English);
    UserConfig config;
    {
        std::ifstream in(std::string(QS_SOURCE_DIR) + "/assets/ConfigData/vantor_tank.xml");
        std::stringstream text;
        text << in.rdbuf();
        // This check comes before the pointer is registered, so an early return here leaves no
        // global reference to the local config.
        ASSERT_TRUE(config.GetTankConfig(text.str()).ok);
    }
    // Only the address is registered, so config must outlive the panels and the pointer must be
    // cleared before the test returns.
    UserConfig::SetInstance(&config);
    // Player data is a process-wide singleton, so it is reset and initialized first; the values
    // below then do not depend on earlier tests.
    UserData::ResetInstance();
    UserData::Instance().InitializeData();
    UserData::Instance().currentStage = 14;
    UserData::Instance().upgradeLevel = {4, 2, 3};
    UserData::Instance().unlimitGold = UnlimitInt(1250.0f, 1);
    UserData::Instance().gem = 250;
    {
        // The inner scope destroys the stage and its world before the configuration and player
        // data behind the panels are taken away.
        test::ScreenshotStage stage(surface);
        engine::World& world = stage.world;
        AndroidBackButtonManager::Instance(world);
        GoldAndGemUIController::Build(world);
        MainUIController* main = MainUIController::Build(world, false);
        ShellSetup::Panels panels = ShellSetup::BuildPanels(world);
        OfflineGoldUIController* offline = OfflineGoldUIController::Build(world);
        GoldShopUIController* shop = GoldShopUIController::Build(world);
        TimeTicketUIController* ticket = TimeTicketUIController::Build(world);
        GoldBonusUIController* boost = GoldBonusUIController::Build(world);
        stage.Frames(2);
        main->SetOnUI();
        for (Manager::LanguageType lang : {Manager::LanguageType::English, Manager::LanguageType::German,
                                           Manager::LanguageType::Japaness, Manager::LanguageType::Thai,
                                           Manager::LanguageType::Hindi}) {
            // The enum value is the index into languageCode, so that table must keep the order of
            // the enum. The code becomes part of the screenshot's file name.
            const std::string code(Manager::languageCode[static_cast<int>(lang)]);
            SCOPED_TRACE(code);
            // The switch happens while the panels of the table are closed, so each one is opened
            // under the new language.
            language.ChangeLanguage(lang);
            // The callbacks capture locals by reference, which is sound because the table lives no
            // longer than one pass of the language loop. label is a function so that the text is
            // looked up after opening, when the shot is already taken.
            struct Panel {
                const char* name;
                std::function<void()> open, close;
                std::function<engine::Text&()> label;  // a label that must be drawn
            };
            const Panel panelsToShoot[] = {
                {"video", [&] { panels.video->Play(true, [](bool) {}); }, [&] { panels.video->CloseVideo(); },
                 [&]() -> engine::Text& { return TextOf(panels.video->countdownText); }},
                {"offline", [&] { offline->SetOnUI(3 * 3600 + 125); }, [&] { offline->CloseUI(); },
                 [&]() -> engine::Text& { return TextOf(offline->goldText); }},
                {"boost",
                 [&] {
                     // The two boost entries share one panel and differ only in this value: zero
                     // checks a duration label, 640 in the next entry checks the cover's time
                     // label. It must be set before SetOnUI.
                     UserData::Instance().remainDoubleTime = 0.0f;
                     boost->SetOnUI();
                 },
                 [&] { boost->CloseUI(); }, [&]() -> engine::Text& { return TextOf(boost->durationText[1]); }},
                {"boost_running",
                 [&] {
                     UserData::Instance().remainDoubleTime = 640.0f;
                     boost->SetOnUI();
                 },
                 [&] { boost->CloseUI(); }, [&]() -> engine::Text& { return TextOf(boost->coverTimeText); }},
                {"ticket", [&] { ticket->SetOnUI(2); }, [&] { ticket->CloseUI(); },
                 [&]() -> engine::Text& { return TextOf(ticket->rewardText); }},
                {"goldshop",
                 [&] {
                     // A time one minute in the past belongs to the first shop page.
                     UserData::SetFreeGemAdTime(Utility::Now() - std::chrono::minutes(1));
                     shop->SetOnUI(true);
                 },
                 [&] { shop->CloseUI(); }, [&]() -> engine::Text& { return TextOf(shop->goldRewardText[0]); }},
                {"goldshop_gems",
                 [&] {
                     // Here the time lies 155 seconds, or 2 minutes 35 seconds, ahead, and the
                     // label checked is the ad time. The value set by the previous entry would
                     // otherwise still be in the past.
                     UserData::SetFreeGemAdTime(Utility::Now() + std::chrono::seconds(155));
                     shop->SetOnUI(false);
                 },
                 [&] { shop->CloseUI(); }, [&]() -> engine::Text& { return *shop->adTimeText; }},
            };
            for (const Panel& p : panelsToShoot) {
                SCOPED_TRACE(p.name);
                p.open();
                // The shot is taken 80 frames after opening, so it does not capture the panel's
                // first frame.
                stage.Frames(80);
                const test::Shot shot = stage.Shoot(std::string(p.name) + "_" + code);
                // EXPECT lets the remaining panels and languages run after a blank label, and the
                // traces name the one that failed. At least 31 drawn pixels are needed.
                EXPECT_GT(test::InkPixels(shot, p.label(), stage.Scale()), 30);
                p.close();
                // The closed panel gets 30 frames before the next one opens, possibly the same
                // panel in another state.
                stage.Frames(30);
            }
        }
    }
    // config is about to go out of scope, and later tests in this process must not find a pointer
    // to it or this test's player data.
    UserConfig::SetInstance(nullptr);
    UserData::ResetInstance();
}

}  // namespace
}  // namespace qs
