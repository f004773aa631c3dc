#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/SettingsDatabase.h"

namespace qs::test {

// The process's stored settings on a fresh folder of their own, removed afterwards.
class TempStore {
public:
    TempStore() {
        char pattern[] = "/tmp/qs-store-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        OpenIn(dir_);
    }
    ~TempStore() {
        CloseShared();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    // Closes and opens again: what a restart would read.
    void Reopen() { OpenIn(dir_); }
    void Close() { CloseShared(); }

    static void OpenIn(const std::filesystem::path& dir) {
        if (!SettingsDatabase::Open(dir / SettingsDatabase::kFileName)) std::abort();
    }
    static void CloseShared() { SettingsDatabase::Close(); }

    std::string GetString(const std::string& key) const { return SettingsDatabase::GetString(key, ""); }
    int GetInt(const std::string& key) const { return SettingsDatabase::GetInt(key, -12345); }
    void SetString(const std::string& key, const std::string& v) { SettingsDatabase::SetString(key, v), SettingsDatabase::Flush(); }
    void SetInt(const std::string& key, int v) { SettingsDatabase::SetInt(key, v), SettingsDatabase::Flush(); }
    bool HasKey(const std::string& key) const { return SettingsDatabase::HasKey(key); }
    void DeleteAll() { SettingsDatabase::DeleteAll(), SettingsDatabase::Flush(); }

private:
    std::filesystem::path dir_;
};

}  // namespace qs::test
