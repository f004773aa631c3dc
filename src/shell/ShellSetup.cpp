/*
 * Brings up the services the screens depend on, in an order that lets a failure stop early. Create
 * checks the language option, loads the language tables, and only then adds the audio and back-key
 * objects to the world. On failure it fills `error` and returns null. BuildPanels is separate
 * because its panels belong to a scene rather than to the run.
 */
#include "shell/ShellSetup.h"

#include "engine/io/Log.h"
#include "engine/runtime/CpuClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "shell/AndroidBackButtonManager.h"
#include "shell/AudioManager.h"
#include "shell/LoadingSceneManager.h"
#include "shell/LoadingUIController.h"
#include "shell/PopupUIController.h"
#include "shell/SimulatedVideoUIController.h"
#include "shell/StartupReport.h"

namespace qs {

// Sets up only what can't fail; Create fills in the rest, where it can still report an error.
ShellSetup::ShellSetup(engine::Settings& settings, std::optional<std::string> country)
    : host_(settings, std::move(country)), stored_(settings) {}

ShellSetup::~ShellSetup() = default;

std::unique_ptr<ShellSetup> ShellSetup::Create(engine::World& world, engine::Settings& settings, const Options& options,
                                               std::string& error) {
    std::optional<LocalizationParsingManager::LanguageType> forced;
    if (options.lang) {
        forced = LocalizationParsingManager::ParseLanguageArgument(*options.lang);
        if (!forced) {
            error = "unknown language '" + *options.lang +
                    "' (use en, ko, ja, zh-CN, zh-TW, de, it, es, fr, id, pt, vi, tr, th, ru or hi)";
            return nullptr;
        }
    }
    // Uses `new` because make_unique can't reach the private constructor.
    std::unique_ptr<ShellSetup> shell(new ShellSetup(settings, options.country));
    const double languageStart = LoadingSceneManager::MillisecondsSinceProcessStart();
    const engine::LoadTimer languageTimer;
    shell->language_ = std::make_unique<LocalizationParsingManager>(shell->host_, forced);
    StartupReport::Figures().languages = {languageTimer.WallMilliseconds(), languageTimer.CpuMilliseconds()};
    engine::LogInfo("start-up: language table ", LoadingSceneManager::MillisecondsSinceProcessStart() - languageStart,
                    " ms, at ", LoadingSceneManager::MillisecondsSinceProcessStart(), " ms");
    if (!shell->language_->LastLoad().ok) {
        // The manager fell back to English where it could; a missing English table is fatal.
        if (!shell->language_->LocalizationText("Button_Ok")) {
            // A failed load counts as fatal only if even "Button_Ok" has no text. Returning here
            // frees the shell before anything has been added to the world.
            error = "language tables: " + shell->language_->LastLoad().error;
            return nullptr;
        }
    }
    engine::GameObject* audioObject = world.CreateObject("AudioManager");
    // The world's object holds the component; the shell keeps a plain pointer and doesn't delete
    // it.
    shell->audio_ = audioObject->AddComponent<AudioManager>(shell->stored_);
    shell->back_ = &AndroidBackButtonManager::Instance(world);
    return shell;
}

ShellSetup::Panels ShellSetup::BuildPanels(engine::World& world) {
    Panels panels;
    panels.popup = PopupUIController::Build(world);
    panels.loading = LoadingUIController::Build(world);
    panels.video = SimulatedVideoUIController::Build(world);
    return panels;
}

}  // namespace qs
