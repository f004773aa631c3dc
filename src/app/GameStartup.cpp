/*
 * Owns the run's configuration and stored settings and publishes both as the current instances
 * that other code looks up. Open prepares the data folder and what lives in it; the hook from
 * Hooks later fills the configuration during loading.
 */
#include "app/GameStartup.h"

#include "engine/io/DataFolder.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/Settings.h"
#include "platform/Analytics.h"

namespace qs::app {

GameStartup::GameStartup() : config_(std::make_unique<UserConfig>()) {}

// The body runs before the members are destroyed, so the shared pointers are cleared while their
// objects still exist. Each is cleared only if it still points at this object's own instance,
// which leaves a replacement set by other code in place.
GameStartup::~GameStartup() {
    platform::Analytics::Close();
    if (engine::Settings::Current() == settings_.get()) engine::Settings::SetCurrent(nullptr);
    if (UserConfig::Instance() == config_.get()) UserConfig::SetInstance(nullptr);
}

bool GameStartup::Open(const std::optional<std::filesystem::path>& dataDir, std::string& error) {
    // The override has to come before Ensure, which must act on the chosen folder; the log,
    // settings and analytics files are opened only once that has succeeded.
    if (dataDir) engine::DataFolder::SetOverride(*dataDir);
    if (!engine::DataFolder::Ensure(&error)) return false;
    engine::DataFolder::OpenLog();
    settings_ = std::make_unique<engine::Settings>(engine::DataFolder::File("settings.db"));
    engine::Settings::SetCurrent(settings_.get());
    platform::Analytics::Open(engine::DataFolder::File(platform::Analytics::kFileName));
    UserConfig::SetInstance(config_.get());
    return true;
}

StartupHooks GameStartup::Hooks() {
    StartupHooks hooks;
    UserConfig* config = config_.get();
    // Captures a bare pointer, so the hooks must not run after this GameStartup is gone. An empty
    // string means success, and limits is filled only after both loads have worked.
    hooks.loadConfiguration = [config](UserData::Limits& limits) -> std::string {
        // Both resources by name through the engine's resource lookup, tank first.
        const engine::TextResource tank = engine::Resources::LoadText(UserConfig::kTankResource);
        if (!tank.ok) return tank.error;
        UserConfig::LoadResult result = config->GetTankConfig(tank.text, UserConfig::kTankResource);
        if (!result.ok) return result.error;
        const engine::TextResource skill = engine::Resources::LoadText(UserConfig::kSkillResource);
        if (!skill.ok) return skill.error;
        result = config->GetTankSkillConfig(skill.text, UserConfig::kSkillResource);
        if (!result.ok) return result.error;
        limits.talentMaxLevel.assign(config->technologyMaxLevel.begin(), config->technologyMaxLevel.end());
        return {};
    };
    return hooks;
}

void GameStartup::RegisterLoadingScene(engine::World& world) { qs::RegisterLoadingScene(world, Hooks()); }

}  // namespace qs::app
