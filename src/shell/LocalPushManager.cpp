#include "shell/LocalPushManager.h"

#include "platform/DesktopNotificationService.h"
#include "shell/PersistentService.h"

namespace qs {

LocalPushManager& LocalPushManager::SharedInstance(engine::World& world) {
    return PersistentService(world, instance, "LocalPushManager");
}

void LocalPushManager::Awake() {
    instance = this;
    service_ = std::make_unique<platform::DesktopNotificationService>();
}

void LocalPushManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LocalPushManager::InitializePushNotification() {
    service_->RegisterChannel(kChannelId);
    service_->CancelAll();
}

void LocalPushManager::SendPushNotification(const std::string& title, const std::string& body, double intervalSeconds) {
    service_->Schedule(kChannelId, title, body, intervalSeconds);
}

}  // namespace qs
