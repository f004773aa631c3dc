/*
 * Schedules and withdraws a reminder through a notification service that Awake picks by platform.
 * The other methods use that service without a null check, so none of them may run before Awake.
 * InitializePushNotification registers the channel whose id SendPushNotification puts on each
 * notification.
 */
#include "shell/LocalPushManager.h"

#include <chrono>

#include "core/LocalizationParsingManager.h"
#include "core/UserData.h"
#include "core/Utility.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "platform/DesktopNotificationService.h"
#include "platform/PlatformKind.h"
#include "platform/SimulatedNotificationService.h"
#include "shell/PersistentService.h"

namespace qs {

namespace {

// Falls back to the key itself when there is no language manager or it has no text for the key, so
// the caller gets a string in each case.
std::string Localized(const char* key) {
    const LocalizationParsingManager* language = LocalizationParsingManager::Instance();
    if (!language) return key;
    return language->LocalizationText(key).value_or(key);
}

}  // namespace

LocalPushManager& LocalPushManager::SharedInstance(engine::World& world) {
    return PersistentService(world, instance, "LocalPushManager");
}

void LocalPushManager::Awake() {
    instance = this;
    if (platform::IsAndroid() || platform::IsIOS()) {
        const engine::Settings* settings = engine::Settings::Current();
        std::filesystem::path log;
        // The log sits beside the settings file; with no current settings the path stays empty.
        if (settings) log = settings->file().parent_path() / platform::SimulatedNotificationService::kLogFile;
        // Turns a delay into the date text at which it ends. The cast drops fractions, so 90.8
        // seconds counts as 90.
        service_ = std::make_unique<platform::SimulatedNotificationService>(log, [](double seconds) {
            return Utility::DateTimeToString(Utility::Now() + std::chrono::seconds(static_cast<long long>(seconds)));
        });
    } else {
        service_ = std::make_unique<platform::DesktopNotificationService>();
    }
}

void LocalPushManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LocalPushManager::InitializePushNotification() {
    service_->RegisterChannel({kChannelId, kChannelName, kChannelDescription, kChannelImportance});
    service_->CancelAll();
}

void LocalPushManager::SendPushNotification(const std::string& title, const std::string& body, double intervalSeconds) {
    service_->Schedule({kChannelId, title, body, "icon_small", "icon_large", intervalSeconds});
}

bool LocalPushManager::ScheduleReturnReminder() {
    if (!UserData::GetIsPushOnOff()) {
        engine::LogInfo("notifications: no reminder, notifications are switched off");
        return false;
    }
    // Cancelling first keeps a second departure from adding a second reminder, and the wait starts
    // again: leaving at 10:00 and at 11:00 leaves one reminder, due at 15:00.
    service_->CancelAll();
    SendPushNotification(Localized("PUSH_title"), Localized("PUSH_text"), kReminderSeconds);
    return true;
}

void LocalPushManager::CancelReminders() { service_->CancelAll(); }

}  // namespace qs
