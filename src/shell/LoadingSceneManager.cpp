/*
 * Runs the start-up sequence and then hands over to the game scene. RegisterLoadingScene registers
 * a builder that places the scene's objects and gives the manager its hooks. Awake asks for
 * tracking consent and brings up the ad, push and social services; Start loads the configuration,
 * then the player's record, schedules the scene change and may begin a cloud-save check. A
 * configuration error stops the sequence before the record is read. The error and the load report
 * live in statics, readable without the manager.
 */
#include "shell/LoadingSceneManager.h"

#include <chrono>

#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/runtime/CpuClock.h"
#include "platform/Analytics.h"
#include "platform/PlatformKind.h"
#include "platform/iCloudKeyValueStoragePlugin.h"
#include "shell/AdmobManager.h"
#include "shell/LoadingScreenUIController.h"
#include "shell/AppTrackingAuthorization.h"
#include "shell/LocalPushManager.h"
#include "shell/MobileSocialPlatformManager.h"
#include "shell/PlatformCloudSave.h"
#include "shell/PlayedTimeCounter.h"
#include "shell/StartupReport.h"

namespace qs {

namespace {
using Clock = std::chrono::steady_clock;
// Taken during static initialisation, so start-up times count from about program load and not from
// the first scene.
const Clock::time_point kProcessStart = Clock::now();

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Held in a function static, built on first use, so the text is still there after the manager is
// destroyed.
std::string& ErrorRef() {
    static std::string error;
    return error;
}
UserData::LoadReport& ReportRef() {
    static UserData::LoadReport report;
    return report;
}
}  // namespace

double LoadingSceneManager::MillisecondsSinceProcessStart() { return MillisecondsSince(kProcessStart); }

const std::string& LoadingSceneManager::StartupError() { return ErrorRef(); }
const UserData::LoadReport& LoadingSceneManager::LastLoadReport() { return ReportRef(); }

void LoadingSceneManager::Awake() {
    // A new pass through the loading scene must not show the error of an earlier one.
    ErrorRef().clear();
    // 1. Tracking consent: every answer is only logged.
    if (AppTrackingAuthorization* tracking = AppTrackingAuthorization::Instance) {
        tracking->RequestAppTrackingAuthorization([](AppTrackingAuthorization::AuthorizationStatus status) {
            engine::LogInfo("tracking authorization: ", platform::TrackingConsent::StatusName(status));
        });
    } else {
        engine::LogWarning("tracking authorization: no AppTrackingAuthorization in the loading scene");
    }
    // 2-4. The services that must exist before play.
    AdmobManager::GetSharedInstance(world());
    LocalPushManager::SharedInstance(world()).InitializePushNotification();
    MobileSocialPlatformManager::Instance(world()).InitializeSocialPlatform();
}

void LoadingSceneManager::Start() {
    // 5. Configuration, synchronously; without it there is no game to start.
    UserData::Limits limits;
    const Clock::time_point configStart = Clock::now();
    const engine::LoadTimer configTimer;
    if (hooks_.loadConfiguration) {
        const std::string error = hooks_.loadConfiguration(limits);
        // An empty string means success. On an error the return follows the quit request directly:
        // no limits are set, no record is loaded and no game scene is scheduled, while
        // StartupError keeps the reason.
        if (!error.empty()) {
            ErrorRef() = error;
            engine::LogError("start-up stopped: ", error);
            world().Quit();
            return;
        }
    }
    // Set before LoadData runs below; without a configuration hook these are the default limits.
    UserData::SetLimits(std::move(limits));
    const double configMs = MillisecondsSince(configStart);
    StartupReport::Figures().configuration = {configTimer.WallMilliseconds(), configTimer.CpuMilliseconds()};
    // 6. The iCloud key-value bridge (it does nothing off iOS).
    platform::iCloudKeyValueStoragePlugin::Initialize(PlatformCloudSave::CloudFolder());
    // 7. The player's record.
    const Clock::time_point recordStart = Clock::now();
    const engine::LoadTimer recordTimer;
    ReportRef() = UserData::LoadData();
    StartupReport::Figures().record = {recordTimer.WallMilliseconds(), recordTimer.CpuMilliseconds()};
    engine::LogInfo("start-up: configuration ", configMs, " ms, record ", MillisecondsSince(recordStart), " ms, at ",
                    MillisecondsSinceProcessStart(), " ms");
    // Marks where the loading scene's hold begins; DelaySceneLoad subtracts it for the log.
    loadingStart_ = MillisecondsSinceProcessStart();
    if (ReportRef().newRecord) engine::LogInfo("new player record started");
    PlayedTimeCounter::Instance(world());
    // 8-9.
    StartRoutine(DelaySceneLoad(), "DelaySceneLoad");
    platform::Analytics::LogEvent(kLaunchEvent);
    // 10. Nothing here waits for the answers: they land in the persistent cloud save later.
    if (!hooks_.checkCloudSave) {
        // This default applies only if the registering code supplied no check of its own.
        hooks_.checkCloudSave = [this](std::function<void()> onSuccess) {
            PlatformCloudSave::Instance(world()).GetIsGameData(PlatformCloudSave::kSaveDataName, std::move(onSuccess),
                                                               nullptr);
        };
    }
    // On Android and iOS the check waits for a successful sign-in, and is not made if sign-in
    // fails or there is no authenticate hook. Elsewhere it runs at once, without sign-in. With
    // automatic sign-in off, both are skipped.
    if (UserData::GetIsAutoSocialAuthenticate()) {
        engine::LogInfo("Auto Auth");
        if (platform::IsAndroid() || platform::IsIOS()) {
            if (hooks_.authenticate) {
                auto checkCloudSave = hooks_.checkCloudSave;
                hooks_.authenticate([checkCloudSave](bool signedIn) {
                    if (!signedIn) return;
                    engine::LogInfo("GetIsGameData");
                    if (checkCloudSave) checkCloudSave({});
                });
            }
        } else if (hooks_.checkCloudSave) {
            hooks_.checkCloudSave([] { engine::LogInfo("Data Checking Success"); });
        }
    }
}

// The one-second wait comes on top of the loading work already done in Start. With loadingStart_
// at 400 and now at 1420, the log reports 1020 ms held.
engine::Routine LoadingSceneManager::DelaySceneLoad() {
    co_await engine::WaitSeconds(1.0f);
    const double now = MillisecondsSinceProcessStart();
    engine::LogInfo("start-up: loading scene held ", now - loadingStart_, " ms; game scene from ", now, " ms");
    world().LoadScene(kGameSceneName);
}

void RegisterLoadingScene(engine::World& world, StartupHooks hooks) {
    // The builder keeps its own hooks and does not alter them, so each load of the scene gives its
    // new manager a fresh copy; a default check filled in by Start stays in that manager's copy.
    world.RegisterScene(LoadingSceneManager::kLoadingSceneName, [hooks = std::move(hooks)](engine::World& w) {
        if (hooks.placeSceneManagers) hooks.placeSceneManagers(w);
        // The consent receiver's creation must come first: the controller uses its Instance.
        w.CreateObject("AppTrackingAuthorization")->AddComponent<AppTrackingAuthorization>();
        w.CreateObject("LoadingSceneManager")->AddComponent<LoadingSceneManager>(hooks);
        LoadingScreenUIController::Build(w);
    });
}

}  // namespace qs
