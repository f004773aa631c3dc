/*
 * Gives the lobby tests a small running game without a window: a world, a UI system with a fake
 * texture store and a backend with a fixed frame time. Building a LobbyScene registers its own
 * configuration and starts a new player record, both reached through process-wide instances, so
 * two scenes must not be alive at once. Tests then build the panels they need in its world and
 * move time on with Frame or Seconds.
 */
#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "../core/TempStore.h"
#include "../engine/ui/FakeTextureStore.h"
#include "core/LocalizationParsingManager.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "shell/AndroidBackButtonManager.h"

namespace qs::test {

// The game's real English table, so labels show what a player reads.
class EnglishHost : public LocalizationHost {
public:
    int GetStoredInt(std::string_view, int fallback) override { return fallback; }
    void SetStoredInt(std::string_view, int) override {}
    void FlushStored() override {}
    std::optional<std::string> LoadTextResource(std::string_view name) override {
        std::ifstream in(std::string(QS_SOURCE_DIR) + "/assets/" + std::string(name) + ".xml");
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string DeviceLocaleText() override { return "en_US"; }
    std::string NetworkCountryCode() override { return ""; }
};

// A headless world at 60 frames per second with the UI system, the English table, stored
// settings on disk, a balance configuration with flat costs and a fresh record.
struct LobbyScene {
    TempStore store;
    EnglishHost host;
    // Keeps a reference to host, so host has to be declared before it.
    LocalizationParsingManager language{host};
    UserConfig config;
    engine::World world;
    FakeTextureStore textures;
    engine::UiSystem ui{textures};
    engine::NullBackend backend{1.0 / 60.0};
    AndroidBackButtonManager& back = AndroidBackButtonManager::Instance(world);

    LobbyScene() {
        engine::Input::Reset();
        ui.SetScreenSize({1920, 1080});
        UserConfig::SetInstance(&config);
        UserData::ResetInstance();
        UserData& data = UserData::Instance();
        data.InitializeData();
        data.upgradeLevel = {1, 1, 1};
    }
    // Clears the registered pointer before config is destroyed with the other members.
    ~LobbyScene() {
        UserConfig::SetInstance(nullptr);
        UserData::ResetInstance();
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::Input::BeginFrame();
            engine::RunFrame(world, backend);
            ui.Render();
        }
    }
    // The extra frame makes up for the fraction cut off by the cast: 0.5 s gives 31 frames, just
    // over the time asked for.
    void Seconds(float s) { Frame(static_cast<int>(s * 60.0f) + 1); }
    static std::string TextOf(const engine::Component* c) {
        const auto* text = c->gameObject().GetComponent<engine::Text>();
        return text ? text->text() : std::string();
    }
};

}  // namespace qs::test
