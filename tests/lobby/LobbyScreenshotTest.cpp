// The lobby, its currency bar and the pause menu drawn through the real GL renderer (under
// Xvfb when DISPLAY is set, else SDL's offscreen EGL driver). The labels a player needs must
// hold drawn glyphs; each frame is kept as build/<preset>/screenshots/lobby_<code>.png and
// pause_<code>.png for a human look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LobbyScene.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "../support/GlTestSurface.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/PauseUIController.h"

namespace qs {
namespace {

using Manager = LocalizationParsingManager;

struct Shot {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
};

// Pixels inside a label's box that differ clearly from the box's most common colour.
int InkPixels(const Shot& shot, engine::Text& text, float scale) {
    const glm::vec4 b = text.rectTransform().CanvasBounds();
    const int x0 = std::max(0, static_cast<int>(b.x * scale)), x1 = std::min(shot.width, static_cast<int>((b.x + b.z) * scale));
    const int y0 = std::max(0, static_cast<int>(shot.height - (b.y + b.w) * scale));
    const int y1 = std::min(shot.height, static_cast<int>(shot.height - b.y * scale));
    auto at = [&](int x, int y) { return &shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4]; };
    const std::uint8_t* corner = at(x0, y0);
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = at(x, y);
            n += std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]) > 120 ? 1 : 0;
        }
    }
    return n;
}

TEST(LobbyScreenshotTest, LobbyAndPauseDrawTheirLabels) {
    engine::Log::SetStderrEnabled(false);
    test::GlTestSurface surface = test::GlTestSurface::Open(1280, 720);
    if (!surface.window) GTEST_SKIP() << "no GL: " << surface.error;
    ASSERT_NE(surface.renderer, nullptr) << surface.error;
    auto& window = surface.window;
    auto& renderer = surface.renderer;
    const std::filesystem::path out = test::GlTestSurface::ScreenshotDir();

    test::TempStore store;
    test::EnglishHost host;
    Manager language(host, Manager::LanguageType::English);
    UserConfig config;
    config.hp_cost_default = 120.0f;
    config.dmg_cost_default = 150.0f;
    config.gold_cost_default = 4000.0f;
    config.moveSpeed = 6.0f;
    UserConfig::SetInstance(&config);
    UserData::ResetInstance();
    UserData::Instance().InitializeData();
    UserData::Instance().upgradeLevel = {4, 2, 1};
    UserData::Instance().unlimitGold = UnlimitInt(1250.0f, 0);
    UserData::Instance().remainDoubleTime = 5400.0f;
    {
        engine::World world;
        engine::NullBackend backend{1.0 / 60.0};
        engine::UiSystem ui(*renderer);
        ui.SetScreenSize(window->DrawableSize());
        auto* bar = GoldAndGemUIController::Build(world);
        auto* main = MainUIController::Build(world, false);
        auto* pause = PauseUIController::Build(world, false);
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
        for (Manager::LanguageType lang : {Manager::LanguageType::English, Manager::LanguageType::Japaness,
                                           Manager::LanguageType::Thai}) {
            const std::string code(Manager::languageCode[static_cast<int>(lang)]);
            SCOPED_TRACE(code);
            language.ChangeLanguage(lang);
            UserData::SetFreeUpgradeTime(Utility::Now() - std::chrono::minutes(1));
            main->SetOnUI();
            frames(90);
            const Shot lobby = shoot("lobby_" + code);
            const float scale = ui.canvasScale();
            auto* play = main->playButton->gameObject().GetComponentInChildren<engine::Text>(true);
            EXPECT_GT(InkPixels(lobby, *play, scale), 80);
            EXPECT_GT(InkPixels(lobby, *main->rows[0].costText, scale), 20);
            EXPECT_GT(InkPixels(lobby, *bar->goldText, scale), 20);
            EXPECT_GT(InkPixels(lobby, *main->stageText->gameObject().GetComponent<engine::Text>(), scale), 60);

            pause->AddAbility(UserConfig::AbilityType::Shield);
            pause->AddAbility(static_cast<UserConfig::AbilityType>(0));
            pause->AddAbility(static_cast<UserConfig::AbilityType>(3));
            pause->SetOnUI(5, 7, false, 42);
            pause->SelectAbilitySlot(0);
            frames(40);
            const Shot paused = shoot("pause_" + code);
            EXPECT_GT(InkPixels(paused, *pause->destroyedText, scale), 30);
            pause->CloseUI();
            frames(30);
        }
    }
    UserConfig::SetInstance(nullptr);
    UserData::ResetInstance();
}

}  // namespace
}  // namespace qs
