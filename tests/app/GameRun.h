#pragma once

#include <unistd.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "../engine/ui/FakeTextureStore.h"
#include "app/GameStartup.h"
#include "app/game/GameScene.h"
#include "core/UserData.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "engine/render/RenderWorld.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "lobby/MainUIController.h"
#include "shell/LoadingSceneManager.h"
#include "shell/ShellSetup.h"

namespace qs::test {

// The whole game, headless, in a fresh data folder: start-up, the loading scene and the game
// scene with every screen, run frame by frame at 60 frames per second with the UI laid out.
// The network country is `country` (outside Europe unless a test says otherwise, so the
// machine's own locale never decides what a test sees); the language is `language`.
class GameRun {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // With `render`, the scene's render components join it as in a window (for pictures).
    explicit GameRun(engine::RenderWorld* render = nullptr, std::optional<std::string> country = std::string("us"),
                     std::string language = "en")
        : dir_(MakeDir()), country_(std::move(country)), language_(std::move(language)) {
        if (render) render->Attach(world);
        std::string error;
        if (!startup_.Open(dir_ / "data", error)) {
            error_ = error;
            return;
        }
        ui_.SetScreenSize({1280, 720});
        StartupHooks hooks = startup_.Hooks();
        hooks.placeSceneManagers = [this](engine::World& w) {
            if (shell_ || !engine::Settings::Current()) return;
            shell_ = ShellSetup::Create(w, *engine::Settings::Current(), {language_, country_}, error_);
        };
        app::GameScene::Register(world);
        RegisterLoadingScene(world, std::move(hooks));
        world.LoadScene(LoadingSceneManager::kLoadingSceneName);
        for (int i = 0; i < 600 && !InLobby(); ++i) Frame();
        Seconds(1.0);  // the scene's first run, and the loading panel's closing
    }
    ~GameRun() {
        shell_.reset();
        engine::Resources::SetSearchFolders({});
        engine::DataFolder::ClearOverride();
        engine::Log::CloseFile();
        UserData::ResetInstance();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        engine::Log::SetStderrEnabled(true);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    static std::filesystem::path MakeDir() {
        engine::Log::SetStderrEnabled(false);
        engine::Input::Reset();
        UserData::ResetInstance();
        char pattern[] = "/tmp/qs-gamerun-XXXXXX";
        return ::mkdtemp(pattern);
    }

    // The game scene is up and the lobby shows.
    bool InLobby() const {
        return world.sceneName() == LoadingSceneManager::kGameSceneName && MainUIController::Instance &&
               MainUIController::Instance->IsVisible();
    }
    const std::string& error() const { return error_; }

    // One frame; with `back` the back key goes down in it.
    void Frame(bool back = false) {
        engine::Input::BeginFrame();
        if (back) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = SDLK_ESCAPE;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            engine::Input::HandleSdlEvent(e);
        }
        engine::RunFrame(world, backend_);
        if (back) {
            // Let go again, or the next press would read as the key still held.
            SDL_Event e{};
            e.type = SDL_KEYUP;
            e.key.keysym.sym = SDLK_ESCAPE;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            engine::Input::HandleSdlEvent(e);
        }
        ui_.Render();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames for `seconds` of real (unscaled) time.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    void PressBack() { Frame(true); }

private:
    // In this order: the world goes before the UI system and the settings it uses.
    std::filesystem::path dir_;
    std::optional<std::string> country_;
    std::string language_;
    std::string error_;
    app::GameStartup startup_;
    FakeTextureStore textures_;
    engine::UiSystem ui_{textures_};
    engine::NullBackend backend_{kFrame};

public:
    engine::World world;

private:
    std::unique_ptr<ShellSetup> shell_;
};

}  // namespace qs::test
