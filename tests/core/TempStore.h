/*
 * Puts a settings store in a temporary folder and makes it the current one for the code under
 * test. The store is held in one static owner, so instances share it and opening another closes
 * the one before.
 */
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/Settings.h"

namespace qs::test {

// The run's stored settings (engine::Settings::Current) on a fresh folder of their own,
// removed afterwards.
class TempStore {
public:
    TempStore() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/qs-store-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        OpenIn(dir_);
    }
    ~TempStore() {
        // The store is closed before its folder goes, and the error_code overload reports a failed
        // removal without throwing from the destructor.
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
        CloseShared();
        Owned() = std::make_unique<engine::Settings>(dir / "settings.db");
        if (!Owned()->persistent()) std::abort();
        engine::Settings::SetCurrent(Owned().get());
    }
    static void CloseShared() {
        // The global pointer is cleared before the object dies, so it never dangles.
        engine::Settings::SetCurrent(nullptr);
        Owned().reset();
    }

    // Needs an open store: after Close() the owner is null until Reopen() or OpenIn().
    static engine::Settings& Settings() { return *Owned(); }
    std::string GetString(const std::string& key) const { return Owned()->GetString(key, ""); }
    int GetInt(const std::string& key) const { return Owned()->GetInt(key, -12345); }
    void SetString(const std::string& key, const std::string& v) { Owned()->SetString(key, v), Owned()->Flush(); }
    void SetInt(const std::string& key, int v) { Owned()->SetInt(key, v), Owned()->Flush(); }
    bool HasKey(const std::string& key) const { return Owned()->HasKey(key); }
    void DeleteAll() { Owned()->DeleteAll(), Owned()->Flush(); }

private:
    static std::unique_ptr<engine::Settings>& Owned() {
        static std::unique_ptr<engine::Settings> settings;
        return settings;
    }
    std::filesystem::path dir_;
};

}  // namespace qs::test
