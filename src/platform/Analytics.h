#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Fire-and-forget analytics events: a name and at most one parameter. The desktop build
// appends one JSON object per line to a log file in the data folder:
//   {"time":"2026-01-02T03:04:05Z","event":"name"[,"param":"p","value":v]}
// Nothing in the game depends on whether an event was recorded.
class Analytics {
public:
    // Where events go from now on; before this is called (and after Close) events are dropped.
    static void Open(const std::filesystem::path& file);
    static void Close();
    static std::optional<std::filesystem::path> File();

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameter, long long value);
    static void LogEvent(const std::string& name, const std::string& parameter, double value);
    static void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);

    static constexpr const char* kFileName = "analytics.jsonl";
};

}  // namespace platform
