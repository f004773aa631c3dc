#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/UserConfig.h"
#include "shell/LoadingSceneManager.h"

namespace engine {
class Settings;
class World;
}  // namespace engine

namespace qs::app {

// What a game run sets up before its first frame and tears down after its last: the data
// folder (and the log in it), the stored settings, the analytics log, the run's UserConfig,
// and the loading scene. Usage:
//     GameStartup startup;
//     if (!startup.Open(options.dataDir, error)) ...;
//     RegisterTheGameScene(world);                     // "GameScene", built elsewhere
//     startup.RegisterLoadingScene(world);
//     world.LoadScene(LoadingSceneManager::kLoadingSceneName);
//     ... run frames ...
//     if (!LoadingSceneManager::StartupError().empty()) print it, exit 1
class GameStartup {
public:
    GameStartup();
    ~GameStartup();
    GameStartup(const GameStartup&) = delete;
    GameStartup& operator=(const GameStartup&) = delete;

    // False with a message when the data folder cannot be made.
    bool Open(const std::optional<std::filesystem::path>& dataDir, std::string& error);

    // The hooks the loading scene runs: the two configuration loads into config().
    StartupHooks Hooks();
    void RegisterLoadingScene(engine::World& world);

    UserConfig& config() { return *config_; }

private:
    std::unique_ptr<UserConfig> config_;
    std::unique_ptr<engine::Settings> settings_;
};

}  // namespace qs::app
