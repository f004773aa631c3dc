#pragma once

#include <string>

namespace platform {

// Local notifications with channels.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual void RegisterChannel(const std::string& channelId) = 0;
    virtual void CancelAll() = 0;
    // Schedules one notification on the channel, due `intervalSeconds` from now.
    virtual void Schedule(const std::string& channelId, const std::string& title, const std::string& body,
                          double intervalSeconds) = 0;
};

}  // namespace platform
