#pragma once

#include "platform/NotificationService.h"

namespace platform {

// Desktop: nothing is shown; calls are logged so a run can be checked.
class DesktopNotificationService final : public NotificationService {
public:
    void RegisterChannel(const std::string& channelId) override;
    void CancelAll() override;
    void Schedule(const std::string& channelId, const std::string& title, const std::string& body,
                  double intervalSeconds) override;
};

}  // namespace platform
