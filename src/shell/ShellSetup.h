#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/LocalizationParsingManager.h"
#include "shell/DesktopLocalizationHost.h"
#include "shell/EngineStoredSettings.h"

namespace engine {
class Settings;
class World;
}  // namespace engine

namespace qs {

class AndroidBackButtonManager;
class AudioManager;
class LoadingUIController;
class PopupUIController;
class SimulatedVideoUIController;

// The services every screen relies on, set up once per run before any label first runs:
// the language tables (with `--lang` and `--country`), the audio switches and the back-key
// stack, the last two on persistent objects. The sound device should be open first
// (engine::Audio::Open) so the interface sounds load. `settings` must outlive this.
//
//     std::string error;
//     auto shell = ShellSetup::Create(world, settings, {options.lang, options.country}, error);
//     if (!shell) fail with error;
//     ... when building the game scene:  ShellSetup::BuildPanels(world);
class ShellSetup {
public:
    struct Options {
        std::optional<std::string> lang;     // a language code for this run only
        std::optional<std::string> country;  // the network country the game sees
    };

    // Nothing, with a message, when `lang` names no language of the game.
    static std::unique_ptr<ShellSetup> Create(engine::World& world, engine::Settings& settings, const Options& options,
                                              std::string& error);
    ~ShellSetup();
    ShellSetup(const ShellSetup&) = delete;
    ShellSetup& operator=(const ShellSetup&) = delete;

    // The message popup, the loading cover and the simulated phone path's video of the game
    // scene (scene objects: build them again in every scene that shows them).
    struct Panels {
        PopupUIController* popup = nullptr;
        LoadingUIController* loading = nullptr;
        SimulatedVideoUIController* video = nullptr;
    };
    static Panels BuildPanels(engine::World& world);

    LocalizationParsingManager& language() { return *language_; }
    AudioManager& audio() { return *audio_; }
    AndroidBackButtonManager& back() { return *back_; }
    StoredSettings& stored() { return stored_; }

private:
    ShellSetup(engine::Settings& settings, std::optional<std::string> country);

    DesktopLocalizationHost host_;
    EngineStoredSettings stored_;
    std::unique_ptr<LocalizationParsingManager> language_;
    AudioManager* audio_ = nullptr;
    AndroidBackButtonManager* back_ = nullptr;
};

}  // namespace qs
