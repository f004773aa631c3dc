#pragma once

#include <filesystem>
#include <sstream>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Process-wide diagnostic log: plain text lines to stderr and, once a file is opened,
// to that file too. Nothing in the game depends on what is logged.
class Log {
public:
    // Lines below this level are dropped (default Info; QS_LOG_LEVEL=debug lowers it).
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Also write to this file (appended). Returns false and keeps logging to stderr
    // alone when it cannot be opened.
    static bool OpenFile(const std::filesystem::path& path);
    static void CloseFile();
    // stderr output can be silenced (tests, subcommands printing tables); the file keeps it.
    static void SetStderrEnabled(bool enabled);

    static void Write(LogLevel level, std::string_view message);
};

namespace detail {
template <typename... Args>
void LogFormat(LogLevel level, const Args&... args) {
    if (level < Log::Level()) return;
    std::ostringstream out;
    (out << ... << args);
    Log::Write(level, out.str());
}
}  // namespace detail

template <typename... Args> void LogDebug(const Args&... args) { detail::LogFormat(LogLevel::Debug, args...); }
template <typename... Args> void LogInfo(const Args&... args) { detail::LogFormat(LogLevel::Info, args...); }
template <typename... Args> void LogWarning(const Args&... args) { detail::LogFormat(LogLevel::Warning, args...); }
template <typename... Args> void LogError(const Args&... args) { detail::LogFormat(LogLevel::Error, args...); }

}  // namespace engine
