/*
 * Writes channel, cancel and schedule calls to the log and keeps no state, so nothing is shown
 * later and CancelAll has nothing to drop.
 */
#include "platform/DesktopNotificationService.h"

#include "engine/io/Log.h"

namespace platform {

void DesktopNotificationService::RegisterChannel(const Channel& channel) {
    engine::LogInfo("notifications: channel \"", channel.id, "\" registered");
}

void DesktopNotificationService::CancelAll() { engine::LogInfo("notifications: all pending cancelled"); }

void DesktopNotificationService::Schedule(const Notification& n) {
    engine::LogInfo("notifications: \"", n.title, "\" on \"", n.channelId, "\" in ", n.intervalSeconds, " s");
}

}  // namespace platform
