#pragma once

#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "platform/NotificationService.h"

namespace engine {
class World;
}

namespace qs {

// Local notifications. Created on first use of SharedInstance as the persistent object
// "LocalPushManager".
class LocalPushManager : public engine::Behaviour {
public:
    static constexpr const char* kChannelId = "default_channel";

    static LocalPushManager& SharedInstance(engine::World& world);
    static LocalPushManager* Existing() { return instance; }

    void Awake() override;
    void OnDestroy() override;

    // Registers the notification channel and cancels every pending notification.
    void InitializePushNotification();
    // Schedules a notification on the channel, firing `intervalSeconds` from now.
    void SendPushNotification(const std::string& title, const std::string& body, double intervalSeconds);

    platform::NotificationService& service() { return *service_; }

private:
    static inline LocalPushManager* instance = nullptr;
    std::unique_ptr<platform::NotificationService> service_;
};

}  // namespace qs
