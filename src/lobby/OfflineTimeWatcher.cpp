/*
 * Turns the app's pause and resume events into readings of the time away and passes them on to the
 * offline gold panel. Start and the delayed resume both go through MeasureAndShow, whose callback
 * Show stamps the clock before it decides what to do. A reading that arrives in battle waits in
 * pendingSeconds until ShowPending is called.
 */
#include "lobby/OfflineTimeWatcher.h"

#include "battle/InGameManager.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "lobby/OfflineGoldUIController.h"
#include "shell/OfflineTime.h"

namespace qs {

OfflineTimeWatcher* OfflineTimeWatcher::Instance = nullptr;

OfflineTimeWatcher::~OfflineTimeWatcher() {
    if (Instance == this) Instance = nullptr;
}

void OfflineTimeWatcher::Awake() { Instance = this; }

void OfflineTimeWatcher::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void OfflineTimeWatcher::Start() { MeasureAndShow(); }

void OfflineTimeWatcher::Update() {
    for (bool paused : engine::Input::ApplicationPauseChanges()) OnApplicationPause(paused);
}

void OfflineTimeWatcher::OnApplicationPause(bool paused) {
    if (paused) {
        engine::LogInfo("offline: the game went to the background");
        OfflineTime::Stamp();
        return;
    }
    engine::LogInfo("offline: the game came back");
    // Returns that follow each other within the delay share one reading; the flag stays set until
    // the delayed call runs.
    if (resumeDue) return;
    resumeDue = true;
    Invoke(
        [this] {
            resumeDue = false;
            MeasureAndShow();
        },
        kResumeDelay, true);
}

void OfflineTimeWatcher::MeasureAndShow() {
    ++readings;
    OfflineTime::Measure([this](int seconds) { Show(seconds); });
}

void OfflineTimeWatcher::Show(int seconds) {
    // The game is running from now on: a later reading (after a crash, say) counts from here,
    // and time already paid is never paid again.
    OfflineTime::Stamp();
    if (seconds < OfflineGoldUIController::kMinSeconds) return;
    const InGameManager* game = InGameManager::Instance;
    if (game && game->InBattle()) {
        pendingSeconds = seconds;
        return;
    }
    if (OfflineGoldUIController* panel = OfflineGoldUIController::Instance) panel->SetOnUI(seconds);
}

void OfflineTimeWatcher::ShowPending() {
    if (pendingSeconds < 0) return;
    const int seconds = pendingSeconds;
    // Cleared before the panel opens, so a second call finds -1 and does not pay the same seconds
    // twice.
    pendingSeconds = -1;
    if (OfflineGoldUIController* panel = OfflineGoldUIController::Instance) panel->SetOnUI(seconds);
}

}  // namespace qs
