/*
 * Saves the record and manages the return reminder as the app leaves and comes back. Update
 * replays the frame's pause changes in order, so leaving and returning within one frame runs both
 * sides. Pausing and quitting share Leave, which saves first.
 */
#include "shell/AppLifecycle.h"

#include "core/UserData.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "shell/LocalPushManager.h"

namespace qs {

AppLifecycle* AppLifecycle::Instance = nullptr;

AppLifecycle::~AppLifecycle() {
    if (Instance == this) Instance = nullptr;
}

void AppLifecycle::Awake() { Instance = this; }

void AppLifecycle::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AppLifecycle::Update() {
    for (bool paused : engine::Input::ApplicationPauseChanges()) OnApplicationPause(paused);
}

void AppLifecycle::Leave(const char* why) {
    // A phone may end a background app without another word: what is not on disk now is lost.
    const bool saved = UserData::SaveData();
    engine::LogInfo("lifecycle: ", why, ", record ", saved ? "saved" : "NOT saved");
    // A failed save is only logged and the reminder is still scheduled. Without an existing push
    // manager, none is created here.
    if (LocalPushManager* push = LocalPushManager::Existing()) push->ScheduleReturnReminder();
}

void AppLifecycle::OnApplicationPause(bool paused) {
    if (paused) {
        Leave("the game went to the background");
        ++backgroundSaves;
        return;
    }
    engine::LogInfo("lifecycle: the game came back");
    if (LocalPushManager* push = LocalPushManager::Existing()) push->CancelReminders();
}

void AppLifecycle::OnApplicationQuit() {
    if (!Instance) return;
    Leave("the game quits");
}

}  // namespace qs
