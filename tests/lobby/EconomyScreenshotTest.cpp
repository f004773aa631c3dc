// The economy's panels drawn through the real GL renderer (under Xvfb when DISPLAY is set, else
// SDL's offscreen EGL driver) in several languages: the simulated video, offline gold, the gold
// boost, a time ticket and the gold shop at both pages. Their main labels must hold drawn glyphs;
// each frame is kept as build/<preset>/screenshots/<panel>_<code>.png for a human look.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../support/GlTestSurface.h"
#include "LobbyScene.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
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

struct Shot {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
};

// Pixels inside a label's box that differ clearly from the box's top-left colour.
int InkPixels(const Shot& shot, engine::Text& text, float scale) {
    const glm::vec4 b = text.rectTransform().CanvasBounds();
    const int x0 = std::max(0, static_cast<int>(b.x * scale)), x1 = std::min(shot.width, static_cast<int>((b.x + b.z) * scale));
    const int y0 = std::max(0, static_cast<int>(shot.height - (b.y + b.w) * scale));
    const int y1 = std::min(shot.height, static_cast<int>(shot.height - b.y * scale));
    if (x0 >= x1 || y0 >= y1) return 0;
    auto at = [&](int x, int y) { return &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4]; };
    const std::uint8_t* corner = at(x0, y0);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = at(x, y);
            n += std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]) > 120 ? 1 : 0;
        }
    return n;
}

engine::Text& TextOf(engine::Component* c) { return *c->gameObject().GetComponent<engine::Text>(); }

TEST(EconomyScreenshotTest, EveryEconomyPanelDrawsItsLabelsInSeveralLanguages) {
    engine::Log::SetStderrEnabled(false);
    test::GlTestSurface surface = test::GlTestSurface::Open(1280, 720);
    if (!surface.window) GTEST_SKIP() << "no GL: " << surface.error;
    ASSERT_NE(surface.renderer, nullptr) << surface.error;
    auto& renderer = surface.renderer;
    const std::filesystem::path out = test::GlTestSurface::ScreenshotDir();

    test::TempStore store;
    test::EnglishHost host;
    Manager language(host, Manager::LanguageType::English);
    UserConfig config;
    {
        std::ifstream in(std::string(QS_SOURCE_DIR) + "/assets/ConfigData/vantor_tank.xml");
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(config.GetTankConfig(text.str()).ok);
    }
    UserConfig::SetInstance(&config);
    UserData::ResetInstance();
    UserData::Instance().InitializeData();
    UserData::Instance().currentStage = 14;
    UserData::Instance().upgradeLevel = {4, 2, 3};
    UserData::Instance().unlimitGold = UnlimitInt(1250.0f, 1);
    UserData::Instance().gem = 250;
    {
        engine::World world;
        engine::NullBackend backend{1.0 / 60.0};
        engine::UiSystem ui(*renderer);
        ui.SetScreenSize(surface.window->DrawableSize());
        AndroidBackButtonManager::Instance(world);
        GoldAndGemUIController::Build(world);
        MainUIController* main = MainUIController::Build(world, false);
        ShellSetup::Panels panels = ShellSetup::BuildPanels(world);
        OfflineGoldUIController* offline = OfflineGoldUIController::Build(world);
        GoldShopUIController* shop = GoldShopUIController::Build(world);
        TimeTicketUIController* ticket = TimeTicketUIController::Build(world);
        GoldBonusUIController* boost = GoldBonusUIController::Build(world);
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                engine::RunFrame(world, backend);
                ui.Render();
            }
        };
        auto shoot = [&](const std::string& name) {
            engine::RenderQueue queue;
            queue.clearColor = {0.32f, 0.45f, 0.36f, 1};
            renderer->Render(queue, &ui.drawList());
            Shot shot;
            EXPECT_TRUE(renderer->ReadPixels(shot.rgba, shot.width, shot.height));
            engine::ImageWriter::SavePng(out / (name + ".png"), shot.width, shot.height, shot.rgba.data());
            return shot;
        };
        frames(2);
        main->SetOnUI();
        const float scale = ui.canvasScale();
        for (Manager::LanguageType lang : {Manager::LanguageType::English, Manager::LanguageType::German,
                                           Manager::LanguageType::Japaness, Manager::LanguageType::Thai,
                                           Manager::LanguageType::Hindi}) {
            const std::string code(Manager::languageCode[static_cast<int>(lang)]);
            SCOPED_TRACE(code);
            language.ChangeLanguage(lang);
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
                     UserData::SetFreeGemAdTime(Utility::Now() - std::chrono::minutes(1));
                     shop->SetOnUI(true);
                 },
                 [&] { shop->CloseUI(); }, [&]() -> engine::Text& { return TextOf(shop->goldRewardText[0]); }},
                {"goldshop_gems",
                 [&] {
                     UserData::SetFreeGemAdTime(Utility::Now() + std::chrono::seconds(155));
                     shop->SetOnUI(false);
                 },
                 [&] { shop->CloseUI(); }, [&]() -> engine::Text& { return *shop->adTimeText; }},
            };
            for (const Panel& p : panelsToShoot) {
                SCOPED_TRACE(p.name);
                p.open();
                frames(80);
                const Shot shot = shoot(std::string(p.name) + "_" + code);
                EXPECT_GT(InkPixels(shot, p.label(), scale), 30);
                p.close();
                frames(30);
            }
        }
    }
    UserConfig::SetInstance(nullptr);
    UserData::ResetInstance();
}

}  // namespace
}  // namespace qs
