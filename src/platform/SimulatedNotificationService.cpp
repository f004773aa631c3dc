/*
 * Stands in for a phone's notification tray, with a log file as its memory between runs.
 * Construction replays the log to rebuild the pending list, then moves entries already due to the
 * shown list. Later calls change the lists in memory and append a matching line, which the next
 * run replays in the same order. Channels are logged but not replayed, so each run registers them
 * again.
 */
#include "platform/SimulatedNotificationService.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/io/Log.h"

namespace platform {

SimulatedNotificationService::SimulatedNotificationService(std::filesystem::path log,
                                                           std::function<std::string(double)> dueText)
    : log_(std::move(log)), dueText_(std::move(dueText)) {
    // Runs last because the replay needs both the log path and the clock text set above.
    ReadBack();
}

void SimulatedNotificationService::ReadBack() {
    if (log_.empty()) return;
    std::error_code ec;
    // The error check matters: for a missing file the size comes back as the largest possible
    // number, which would pass as too big. Once the log is moved aside, this run starts with
    // nothing pending.
    if (std::filesystem::file_size(log_, ec) > kMaxLogBytes && !ec) {
        std::filesystem::rename(log_, log_.string() + ".old", ec);
        return;
    }
    std::ifstream in(log_, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        // A line cut short by a crash parses to a discarded value, which is no object, so it is
        // skipped and the rest still counts.
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
        if (!e.is_object() || !e.contains("event") || !e["event"].is_string()) continue;
        const std::string event = e["event"].get<std::string>();
        if (event == "cancel_all") {
            pending_.clear();
        } else if (event == "shown") {
            // An earlier run already reported this one, so it must not come up again. Entries are
            // matched by due time alone, which fits since all those due at one moment are shown
            // together.
            std::erase_if(pending_, [&](const Pending& p) { return e.value("due", std::string()) == p.due; });
        } else if (event == "schedule") {
            Pending p;
            p.notification.channelId = e.value("channel", std::string());
            p.notification.title = e.value("title", std::string());
            p.notification.body = e.value("body", std::string());
            p.notification.smallIcon = e.value("small_icon", std::string());
            p.notification.largeIcon = e.value("large_icon", std::string());
            p.notification.intervalSeconds = e.value("in_seconds", 0.0);
            p.due = e.value("due", std::string());
            pending_.push_back(std::move(p));
        }
    }
    // The calendar texts sort as the times they name.
    const std::string now = dueText_ ? dueText_(0.0) : std::string();
    std::vector<Pending> waiting;
    // Plain text comparison works because the fields are zero-padded and run from year to second:
    // "09:05:00" sorts before "10:00:00". An entry due exactly now counts as shown.
    for (Pending& p : pending_) (p.due <= now ? shown_ : waiting).push_back(std::move(p));
    pending_ = std::move(waiting);
    std::sort(shown_.begin(), shown_.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    // The "shown" line is what makes the next replay drop the entry; without it every run would
    // report it again.
    for (const Pending& p : shown_) {
        Append(nlohmann::json{{"event", "shown"}, {"title", p.notification.title}, {"due", p.due}}.dump());
        engine::LogInfo("notifications: \"", p.notification.title, "\" was shown at ", p.due,
                        " while the game was away");
    }
}

// The file is opened and closed for each line, so earlier lines survive a crash. A failed write
// only warns, and the lists in memory carry on.
void SimulatedNotificationService::Append(const std::string& line) const {
    if (log_.empty()) return;
    std::ofstream out(log_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out) engine::LogWarning("notifications: ", log_.filename().string(), " could not be written");
}

// Registering a known id replaces that channel in place and adds no log line.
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

// The line is written even when nothing was pending; on replay it clears whatever was scheduled
// before it.
void SimulatedNotificationService::CancelAll() {
    const std::size_t cancelled = pending_.size();
    pending_.clear();
    Append(nlohmann::json{{"event", "cancel_all"}, {"cancelled", cancelled}}.dump());
    engine::LogInfo("notifications: ", cancelled, " pending cancelled");
}

// The delay is turned into a calendar time at once, since "in 60 seconds" would mean nothing to a
// later run. Entries whose time passes during this run stay pending until the next replay.
void SimulatedNotificationService::Schedule(const Notification& n) {
    const std::string due = dueText_ ? dueText_(n.intervalSeconds) : std::string();
    pending_.push_back({n, due});
    Append(nlohmann::json{
        {"event", "schedule"},
        {"channel", n.channelId},
        {"title", n.title},
        {"body", n.body},
        {"small_icon", n.smallIcon},
        {"large_icon", n.largeIcon},
        {"in_seconds", n.intervalSeconds},
        {"due",
         due}}.dump());
    engine::LogInfo("notifications: \"", n.title, "\" on \"", n.channelId, "\" in ", n.intervalSeconds, " s");
}

}  // namespace platform
