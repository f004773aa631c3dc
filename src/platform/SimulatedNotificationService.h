#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/NotificationService.h"

namespace platform {

// The phone's notifications under --simulate-mobile: every call is a JSON line appended to a
// log file (one line each, flushed), and the pending notifications are kept, so a run shows
// what the phone would have been told.
class SimulatedNotificationService final : public NotificationService {
public:
    static constexpr const char* kLogFile = "notifications.jsonl";

    // `log` empty: nothing is written. `dueText` gives the calendar time a delay from now ends.
    SimulatedNotificationService(std::filesystem::path log, std::function<std::string(double seconds)> dueText);

    void RegisterChannel(const Channel& channel) override;
    void CancelAll() override;
    void Schedule(const Notification& notification) override;

    const std::vector<Notification>& Pending() const { return pending_; }
    const std::vector<Channel>& Channels() const { return channels_; }

private:
    void Append(const std::string& line) const;
    std::filesystem::path log_;
    std::function<std::string(double)> dueText_;
    std::vector<Notification> pending_;
    std::vector<Channel> channels_;
};

}  // namespace platform
