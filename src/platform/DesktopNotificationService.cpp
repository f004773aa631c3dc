#include "platform/DesktopNotificationService.h"

#include "engine/io/Log.h"

namespace platform {

void DesktopNotificationService::RegisterChannel(const std::string& channelId) {
    engine::LogInfo("notifications: channel \"", channelId, "\" registered");
}

void DesktopNotificationService::CancelAll() { engine::LogInfo("notifications: all pending cancelled"); }

void DesktopNotificationService::Schedule(const std::string& channelId, const std::string& title, const std::string&,
                                          double intervalSeconds) {
    engine::LogInfo("notifications: \"", title, "\" on \"", channelId, "\" in ", intervalSeconds, " s");
}

}  // namespace platform
