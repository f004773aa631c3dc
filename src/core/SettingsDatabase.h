#pragma once

#include <filesystem>
#include <string>

namespace qs {

// The stored key-value settings the player record and its flags live in, as the game code
// reaches them: one process-wide store on a file in the data folder. Every write is durable
// once Flush returns. Main thread only.
class SettingsDatabase {
public:
    // Opens (creating when needed) the store at `file`; false with a log line on failure.
    static bool Open(const std::filesystem::path& file);
    static void Close();
    static bool IsOpen();

    static int GetInt(const std::string& key, int missing);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& missing);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // True once everything written so far is on disk.
    static bool Flush();

    static constexpr const char* kFileName = "settings.db";
};

}  // namespace qs
