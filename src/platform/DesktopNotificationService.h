#pragma once

#include "platform/NotificationService.h"

namespace platform {

// Desktop: nothing is shown; calls are logged so a run can be checked.
class DesktopNotificationService final : public NotificationService {
public:
    void RegisterChannel(const Channel& channel) override;
    void CancelAll() override;
    void Schedule(const Notification& notification) override;
};

}  // namespace platform
