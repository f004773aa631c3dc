#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

// The stored key-value settings: int and text values by key, kept in memory and written to
// one SQLite database file by Flush. Single-threaded.
//
// Flush is durable when it returns true (one transaction, WAL journal, synchronous=FULL):
// a crash or power loss afterwards keeps every value set before it; a crash before it keeps
// the state of the previous Flush, never a mix. The destructor flushes too.
//
// A database file that cannot be opened or is damaged is renamed to
// "<file>.damaged-<UTC time>" (its journal files alongside) with an error in the log, and a
// fresh one is started; the old file is never deleted. When even a fresh file cannot be
// made, values live in memory only (persistent() is false) and every Flush reports failure.
class Settings {
public:
    explicit Settings(std::filesystem::path file);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // A value stored under `key` of another type counts as absent (the default comes back).
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last Flush. False (logged, changes kept for the next try)
    // when the write failed.
    bool Flush();

    const std::filesystem::path& file() const { return file_; }
    bool persistent() const { return db_ != nullptr; }
    // Where a damaged database was moved at start-up (empty when none was).
    const std::filesystem::path& setAside() const { return setAside_; }

    // The settings the game uses (set up by the app at start-up; nullptr before).
    static Settings* Current();
    static void SetCurrent(Settings* settings);

private:
    using Value = std::variant<int, std::string>;
    bool Open(std::string& error, bool& damaged);
    bool Load(std::string& error, bool& damaged);
    void Close();
    void SetAside(const std::string& reason);

    std::filesystem::path file_;
    std::filesystem::path setAside_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;    // set or deleted since the last Flush
    bool clearAll_ = false;
};

}  // namespace engine
