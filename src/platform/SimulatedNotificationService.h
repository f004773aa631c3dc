#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/NotificationService.h"

namespace platform {

// The phone's notifications under --simulate-mobile: every call is a JSON line appended to a
// log file (one line each, flushed), so a run shows what the phone was told. The pending ones
// outlive the app as on a phone: a new run reads them back from the log, and those whose time
// came while the app was away are logged as shown ("shown" lines) before anything else.
class SimulatedNotificationService final : public NotificationService {
public:
    static constexpr const char* kLogFile = "notifications.jsonl";

    static constexpr std::uintmax_t kMaxLogBytes = 1 << 20;  // then it starts over (the old one kept as .old)

    // `log` empty: nothing is written. `dueText` gives the calendar time ("yyyy/MM/dd HH:mm:ss")
    // a delay from now ends.
    SimulatedNotificationService(std::filesystem::path log, std::function<std::string(double seconds)> dueText);

    struct Pending {
        Notification notification;
        std::string due;
    };

    void RegisterChannel(const Channel& channel) override;
    void CancelAll() override;
    void Schedule(const Notification& notification) override;

    const std::vector<Pending>& PendingNotifications() const { return pending_; }
    // Shown since the last run (read back from the log at creation), in due order.
    const std::vector<Pending>& ShownWhileAway() const { return shown_; }
    const std::vector<Channel>& Channels() const { return channels_; }

private:
    void Append(const std::string& line) const;
    void ReadBack();
    std::filesystem::path log_;
    std::function<std::string(double)> dueText_;
    std::vector<Pending> pending_;
    std::vector<Pending> shown_;
    std::vector<Channel> channels_;
};

}  // namespace platform
