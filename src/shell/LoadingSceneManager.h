#pragma once

#include <functional>
#include <string>

#include "core/UserData.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class World;
}

namespace qs {

// What start-up needs from parts built elsewhere, so the sequence can run before they exist.
struct StartupHooks {
    // Places the scene-placed managers that live for the whole run (the language and audio
    // managers) when the loading scene is built, before anything else in it.
    std::function<void(engine::World& world)> placeSceneManagers;
    // Loads the balance and then the ability configuration. Returns an error message (empty on
    // success) and fills the record limits (talent maxima) from it.
    std::function<std::string(UserData::Limits& limits)> loadConfiguration;
    // Asks the cloud save whether a saved game "save_data" exists (other platforms), calling
    // `onSuccess` when it answers. Unset while there is no cloud save.
    std::function<void(std::function<void()> onSuccess)> checkCloudSave;
    // Signs in to the games service (Android and iOS), answering later with success or
    // failure (a time-out is a failure). Unset while there is no games-service sign-in.
    std::function<void(std::function<void(bool signedIn)> onResult)> authenticate;
};

// The loading scene's controller: brings up the services that must exist before play, loads
// the configuration and the player's record, and one second (game time) after it first runs
// replaces the loading scene with "GameScene". A configuration that fails to load stops
// start-up: the error is logged, kept in StartupError() and the world is asked to quit.
class LoadingSceneManager : public engine::Behaviour {
public:
    static constexpr const char* kLoadingSceneName = "LoadingScene";
    static constexpr const char* kGameSceneName = "GameScene";
    static constexpr const char* kLaunchEvent = "zirozedo_lanch";
    static constexpr const char* kCloudSaveFile = "save_data";

    explicit LoadingSceneManager(StartupHooks hooks = {}) : hooks_(std::move(hooks)) {}

    void Awake() override;
    void Start() override;
    // Milliseconds since the program's static initialisation (a few ms after the process
    // started): the anchor of the start-up timing lines in the log.
    static double MillisecondsSinceProcessStart();

    // The timed sequence that changes scene.
    engine::Routine DelaySceneLoad();

    // Empty unless start-up stopped; then the message to show.
    static const std::string& StartupError();
    // What the record load found (a new record, a recovered unreadable one), for the caller.
    static const UserData::LoadReport& LastLoadReport();

private:
    StartupHooks hooks_;
    double loadingStart_ = 0.0;  // ms since process start when the loads ended and the wait began
};

// Registers the loading scene ("LoadingScene"): the tracking-consent receiver first, then the
// loading scene's controller with `hooks`. The game scene is registered by its own builder.
void RegisterLoadingScene(engine::World& world, StartupHooks hooks);

}  // namespace qs
