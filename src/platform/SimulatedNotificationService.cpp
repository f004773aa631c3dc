#include "platform/SimulatedNotificationService.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"

namespace platform {

SimulatedNotificationService::SimulatedNotificationService(std::filesystem::path log,
                                                           std::function<std::string(double)> dueText)
    : log_(std::move(log)), dueText_(std::move(dueText)) {}

void SimulatedNotificationService::Append(const std::string& line) const {
    if (log_.empty()) return;
    std::ofstream out(log_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out) engine::LogWarning("notifications: ", log_.filename().string(), " could not be written");
}

void SimulatedNotificationService::RegisterChannel(const Channel& channel) {
    for (Channel& known : channels_) {
        if (known.id == channel.id) {
            known = channel;
            return;
        }
    }
    channels_.push_back(channel);
    Append(nlohmann::json{{"event", "channel"},
                          {"id", channel.id},
                          {"name", channel.name},
                          {"description", channel.description},
                          {"importance", channel.importance}}
               .dump());
}

void SimulatedNotificationService::CancelAll() {
    const std::size_t cancelled = pending_.size();
    pending_.clear();
    Append(nlohmann::json{{"event", "cancel_all"}, {"cancelled", cancelled}}.dump());
    engine::LogInfo("notifications: ", cancelled, " pending cancelled");
}

void SimulatedNotificationService::Schedule(const Notification& n) {
    pending_.push_back(n);
    Append(nlohmann::json{{"event", "schedule"},
                          {"channel", n.channelId},
                          {"title", n.title},
                          {"body", n.body},
                          {"small_icon", n.smallIcon},
                          {"large_icon", n.largeIcon},
                          {"in_seconds", n.intervalSeconds},
                          {"due", dueText_ ? dueText_(n.intervalSeconds) : std::string()}}
               .dump());
    engine::LogInfo("notifications: \"", n.title, "\" on \"", n.channelId, "\" in ", n.intervalSeconds, " s");
}

}  // namespace platform
