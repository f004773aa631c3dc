/*
 * Abstract interface for registering channels, scheduling local notifications and cancelling them.
 * None of the calls returns a result, so a caller is not told through them whether a notification
 * was accepted.
 */
#pragma once

#include <string>

namespace platform {

// Local notifications with channels.
class NotificationService {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 4;  // 4: high
    };
    struct Notification {
        std::string channelId;
        std::string title;
        std::string body;
        std::string smallIcon;
        std::string largeIcon;
        // Relative, not a clock time: 3600.0 means in one hour.
        double intervalSeconds = 0.0;  // due this long from now
    };

    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const Channel& channel) = 0;
    virtual void CancelAll() = 0;
    virtual void Schedule(const Notification& notification) = 0;
};

}  // namespace platform
