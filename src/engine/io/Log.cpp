/*
 * Writes each message that passes the level check to stderr, to an opened file, or to both. Level,
 * file and stderr switch sit in one shared state, so a change applies to the next message from
 * anywhere. Only file lines carry a time stamp, in UTC.
 */
#include "engine/io/Log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

// Matches exact lowercase words; anything else, such as "DEBUG", gives Info.
LogLevel InitialLevel() {
    const char* env = std::getenv("QS_LOG_LEVEL");
    if (env == nullptr) return LogLevel::Info;
    if (std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    if (std::strcmp(env, "warning") == 0) return LogLevel::Warning;
    if (std::strcmp(env, "error") == 0) return LogLevel::Error;
    return LogLevel::Info;
}

struct LogState {
    LogLevel level = InitialLevel();
    std::FILE* file = nullptr;
    bool toStderr = true;
};

// Created on first use, so the environment is read once, and a later SetLevel replaces that value.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::SetLevel(LogLevel level) { State().level = level; }
LogLevel Log::Level() { return State().level; }

// The previous file is closed even if the new one fails to open; the null handle then turns file
// output off.
bool Log::OpenFile(const std::filesystem::path& path) {
    CloseFile();
    State().file = std::fopen(path.c_str(), "a");
    return State().file != nullptr;
}

void Log::CloseFile() {
    if (State().file != nullptr) {
        std::fclose(State().file);
        State().file = nullptr;
    }
}

void Log::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (level < state.level) return;
    if (state.toStderr) {
        // A string_view need not end in NUL, so the length is passed explicitly.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
    if (state.file != nullptr) {
        const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm utc{};
        gmtime_r(&now, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
        std::fprintf(state.file, "%s [%s] %.*s\n", stamp, LevelName(level), static_cast<int>(message.size()),
                     message.data());
        // Flushed after each line, so that the last messages before a crash reach the file.
        std::fflush(state.file);
    }
}

}  // namespace engine
