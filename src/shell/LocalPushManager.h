#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "platform/NotificationService.h"

namespace engine {
class World;
}

namespace qs {

// Local notifications: the one reminder to come back. Created on first use of SharedInstance
// as the persistent object "LocalPushManager". Desktop logs the calls; the simulated phone
// records them in the data folder (platform::SimulatedNotificationService).
class LocalPushManager : public engine::Behaviour {
public:
    static constexpr const char* kChannelId = "default_channel";
    static constexpr const char* kChannelName = "Default Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr int kChannelImportance = 4;         // high
    static constexpr double kReminderSeconds = 14400.0;  // 4 hours after the player leaves

    static LocalPushManager& SharedInstance(engine::World& world);
    static LocalPushManager* Existing() { return instance; }

    void Awake() override;
    void OnDestroy() override;

    // Registers the notification channel and cancels every pending notification.
    void InitializePushNotification();
    // Schedules a notification on the channel, firing `intervalSeconds` from now.
    void SendPushNotification(const std::string& title, const std::string& body, double intervalSeconds);
    // The player leaves (background or quit): with "IsPushOnOff" on, the reminder replaces any
    // pending one, so there is never more than one. Returns whether one was scheduled.
    bool ScheduleReturnReminder();
    // The player is back: the reminder is withdrawn.
    void CancelReminders();

    platform::NotificationService& service() { return *service_; }

private:
    static inline LocalPushManager* instance = nullptr;
    std::unique_ptr<platform::NotificationService> service_;
};

}  // namespace qs
