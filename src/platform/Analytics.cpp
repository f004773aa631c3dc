/*
 * Appends analytics events to a file as one JSON object per line. Each LogEvent overload builds a
 * small object and passes it to Append, which adds the time and writes it to the path set by Open.
 * That path is the only shared state, and while it is unset events are dropped.
 */
#include "platform/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"

namespace platform {

namespace {

// A function-local static is built on first use, so Open works even during static initialisation.
std::optional<std::filesystem::path>& Path() {
    static std::optional<std::filesystem::path> path;
    return path;
}

std::string UtcNow() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

void Append(nlohmann::json event) {
    if (!Path()) return;
    nlohmann::json line = {{"time", UtcNow()}};
    // Merges the event's keys into the line that already holds the time.
    line.update(event);
    // One line per write, opened in append mode: a crash loses at most the event under way.
    std::ofstream out(*Path(), std::ios::app);
    if (!out) {
        engine::LogWarning("analytics: cannot write ", Path()->string());
        return;
    }
    // The replace handler substitutes invalid UTF-8, where the default one would throw out of a
    // logging call.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace

void Analytics::Open(const std::filesystem::path& file) { Path() = file; }
void Analytics::Close() { Path().reset(); }
std::optional<std::filesystem::path> Analytics::File() { return Path(); }

void Analytics::LogEvent(const std::string& name) { Append({{"event", name}}); }
void Analytics::LogEvent(const std::string& name, const std::string& parameter, long long value) {
    Append({{"event", name}, {"param", parameter}, {"value", value}});
}
void Analytics::LogEvent(const std::string& name, const std::string& parameter, double value) {
    Append({{"event", name}, {"param", parameter}, {"value", value}});
}
void Analytics::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    Append({{"event", name}, {"param", parameter}, {"value", value}});
}

}  // namespace platform
