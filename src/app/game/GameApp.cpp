/*
 * Runs one whole game session, from parsed options to an exit code. RunGame opens the host and the
 * data folder, applies the options to the world and to static settings, registers the scenes,
 * loads the first one and then hands control to host.Run. Hooks and callbacks used during that
 * call refer to locals of RunGame, so those locals have to live until it returns. Errors kept
 * during the run are reported afterwards: code 2 stands for a rejected option or a failed shell
 * set-up, 1 for a failed start.
 */
#include "app/game/GameApp.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/AppHost.h"
#include "app/GameStartup.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/game/GameScene.h"
#include "app/open/PanelOpeners.h"
#include "app/open/StartupPanel.h"
#include "core/CalendarClock.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "lobby/MainUIController.h"
#include "platform/HttpClient.h"
#include "platform/PlatformKind.h"
#include "platform/SimulatedAdService.h"
#include "shell/AppLifecycle.h"
#include "shell/HttpTimeSource.h"
#include "shell/WebEndpoints.h"
#include "shell/LoadingSceneManager.h"
#include "shell/MobileSocialPlatformManager.h"
#include "shell/PlatformCloudSave.h"
#include "shell/OfflineTime.h"
#include "shell/TimeServer.h"
#include "shell/ShellSetup.h"

namespace qs::app {
namespace {

// CPU seconds of the whole process (all its threads), the figure a loaded machine distorts
// least.
double ProcessCpuSeconds() {
    timespec t{};
    // This is a running total since the process began, so callers subtract an earlier reading. 3 s
    // and 500000000 ns give 3.5.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int RunGame(const AppOptions& options, const std::function<void(engine::World&)>& prepare) {
    // The report of the built-in player is the output; diagnostics go to the log file.
    if (options.autoplay) engine::Log::SetStderrEnabled(false);
    // Stays empty unless the option is given. It is parsed before the host opens, so a bad policy
    // ends the run without a window appearing.
    std::optional<AbilityChoicePolicy> abilityPolicy;
    if (!options.autoplayAbilities.empty()) {
        std::string policyError;
        abilityPolicy = AbilityChoicePolicy::Parse(options.autoplayAbilities, policyError);
        if (!abilityPolicy) {
            std::fprintf(stderr, "quarry-siege: %s\n", policyError.c_str());
            return 2;
        }
    }
    // Declared ahead of the start-up, the hooks and the shell, so it is destroyed after them; they
    // work on the world it holds.
    AppHost host;
    std::string error;
    if (!host.Open(options, error)) {
        std::fprintf(stderr, "quarry-siege: %s\n", error.c_str());
        return 1;
    }
    const double hostOpened = LoadingSceneManager::MillisecondsSinceProcessStart();
    GameStartup startup;
    if (!startup.Open(options.dataDir, error)) {
        std::fprintf(stderr, "quarry-siege: %s\n", error.c_str());
        return 1;
    }
    // The log file opens with the data folder, so the host's time is written only now.
    engine::LogInfo("start-up: ", options.headless ? "headless host" : "window", " open at ", hostOpened,
                    " ms, data folder and settings at ", LoadingSceneManager::MillisecondsSinceProcessStart(), " ms");
    engine::World& world = host.world();
    if (options.seed) {
        world.random().SetSeed(*options.seed);
        // Pictures of a seeded run repeat too; the streams stay apart.
        world.presentationRandom().SetSeed(*options.seed ^ 0x9e3779b97f4a7c15ULL);
    }
    CalendarClock::SetOffsetSeconds(options.clockOffset);
    if (options.clockOffset != 0.0) engine::LogInfo("calendar clock shifted by ", options.clockOffset, " s");
    // --speed leaves the time scale alone: a window fast-forwards by running more frames per
    // second (AppHost), and a headless run is as fast as the machine anyway, so the game plays
    // the same at every speed.

    std::unique_ptr<ShellSetup> shell;
    std::string shellError;
    StartupHooks hooks = startup.Hooks();
    // May be called more than once: after a success, or while settings are not loaded, it does
    // nothing. A failure cannot be returned from here, so the message stays in shellError and the
    // world is told to quit; the text is printed once Run has returned.
    hooks.placeSceneManagers = [&](engine::World& w) {
        if (shell || !engine::Settings::Current()) return;
        shell = ShellSetup::Create(w, *engine::Settings::Current(), {options.lang, options.country}, shellError);
        if (!shell) w.Quit();
    };
    hooks.authenticate = [&world](std::function<void(bool)> onResult) {
        MobileSocialPlatformManager::Instance(world).Authenticate(std::move(onResult));
    };
    hooks.checkCloudSave = [&world](std::function<void()> onSuccess) {
        PlatformCloudSave::Instance(world).GetIsGameData(PlatformCloudSave::kSaveDataName, std::move(onSuccess), nullptr);
    };
    // An answer that cannot be parsed counts as Ok.
    MobileSocialPlatformManager::SetSignInAnswer(
        platform::LocalGamesService::ParseSignInAnswer(options.signIn).value_or(MobileSocialPlatformManager::SignInAnswer::Ok));
    if (!options.simulateMobile.empty()) {
        // Only "ios" selects iOS; any other non-empty value selects Android.
        platform::SetCurrentPlatform(options.simulateMobile == "ios" ? platform::PlatformKind::IOS
                                                                     : platform::PlatformKind::Android);
        platform::SimulatedAdService::SetResult(
            platform::SimulatedAdService::ParseResult(options.adResult).value_or(platform::SimulatedAdService::Result::Complete));
        engine::LogInfo("start-up: simulating the ", options.simulateMobile, " path, videos answer \"", options.adResult,
                        "\"");
    }
    // The address is checked before it is used anywhere, and a refused one ends the run before a
    // scene is registered.
    if (!options.serverUrl.empty()) {
        if (!platform::HttpClient::IsAllowedUrl(options.serverUrl)) {
            std::fprintf(stderr, "quarry-siege: --server-url takes https addresses (plain http only to a loopback host)\n");
            return 2;
        }
        TimeServer::SetSource(std::make_unique<HttpTimeSource>(world, options.serverUrl));
        WebEndpoints::PointNetworkAt(options.serverUrl);
        engine::LogInfo("start-up: the time server is ", options.serverUrl, ", the support reward ",
                        WebEndpoints::SupportRewardUrl());
    }
    // These are static because the objects that use them do not exist yet. GameScene::Build reads
    // devControls while it creates the panels, so the values must be in place before the scene
    // loads.
    GameScene::devControls = options.dev;
    MainUIController::firstWave = options.startWave;
    MainUIController::forcedBossIndex = options.bossIndex;
    GameScene::Register(world);
    // The hooks are moved away here, so anything to be added to them has to come earlier.
    RegisterLoadingScene(world, std::move(hooks));
    world.LoadScene(LoadingSceneManager::kLoadingSceneName);

    AutoPlayer* player = nullptr;
    const auto wallStart = std::chrono::steady_clock::now();
    if (options.autoplay) {
        engine::GameObject* playerObject = world.CreateObject("AutoPlayer");
        // The player is created before the loading scene gives way to the game scene and has to
        // survive that change.
        world.DontDestroyOnLoad(playerObject);
        player = playerObject->AddComponent<AutoPlayer>();
        player->stages = options.stages;
        // An explicit option wins. Without one, special mode is played only if no start wave was
        // given and the boss index is negative, so a run aimed at a certain wave or boss is not
        // led elsewhere.
        player->specialMode.enabled =
            options.autoplaySpecial.value_or(!options.startWaveGiven && options.bossIndex < 0);
        player->choosesTanks = options.autoplayTanks;
        player->toursSettings = options.autoplaySettings;
        if (options.autoplayBossLimit) player->pauseMenu.bossWaveLimit = *options.autoplayBossLimit;
        if (options.autoplayCloud == "save") player->cloud.action = CloudPolicy::Action::Save;
        if (options.autoplayCloud == "load") player->cloud.action = CloudPolicy::Action::Load;
        if (abilityPolicy) {
            // Without a seed the base is 0, so the policy's stream is the same in each unseeded
            // run as well.
            player->abilityPolicy = *abilityPolicy;
            // Its own stream, from the run's seed: the same seed, the same picks.
            player->abilityPolicy.SetSeed(options.seed.value_or(0) + 0x5eedULL);
        }
        player->out = &std::cout;
        player->wallSeconds = [wallStart] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        };
        // The starting figure is read when the lambda is created, so the CPU time spent on
        // start-up before this point is left out.
        player->cpuSeconds = [cpuStart = ProcessCpuSeconds()] { return ProcessCpuSeconds() - cpuStart; };
        if (options.autoplayShots) {
            const std::filesystem::path dir = *options.autoplayShots;
            // The folder is copied into the callback because `dir` goes out of scope before the
            // run starts; host and world outlive it and are held by reference.
            player->screenshot = [&host, &world, dir](const std::string& name) {
                host.RequestScreenshot(world.time().time, (dir / (name + ".png")).string());
            };
        }
        // Input goes in ahead of the UI, so the UI can act on it in the same frame. The UI is also
        // switched on for headless runs, since the player works through it.
        host.beforeUi = [player] { player->InjectInput(); };
        host.headlessUi = true;
    }
    if (options.openPanel) {
        engine::GameObject* openerObject = world.CreateObject("StartupPanel");
        world.DontDestroyOnLoad(openerObject);
        StartupPanel* startupPanel = openerObject->AddComponent<StartupPanel>();
        startupPanel->opener = FindPanelOpener(*options.openPanel);
        // Holds the player back in the lobby until the requested panel has been opened, so the two
        // do not compete for the screen.
        if (player) player->lobbyHeld = [startupPanel] { return !startupPanel->opened; };
    }
    if (prepare) prepare(world);
    const int code = host.Run();
    AppLifecycle::OnApplicationQuit();
    // The moment the player left: the next start pays the time away from here.
    if (engine::Settings::Current() && LoadingSceneManager::StartupError().empty()) OfflineTime::Stamp();
    // Checked ahead of the start-up error, so if both are set the shell's message is printed and
    // the code is 2.
    if (!shellError.empty()) {
        std::fprintf(stderr, "quarry-siege: %s\n", shellError.c_str());
        return 2;
    }
    if (!LoadingSceneManager::StartupError().empty()) {
        std::fprintf(stderr, "quarry-siege: %s\n", LoadingSceneManager::StartupError().c_str());
        return 1;
    }
    return code;
}

}  // namespace qs::app
