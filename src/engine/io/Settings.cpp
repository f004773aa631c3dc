/*
 * Keeps settings in a map in memory and stores them in an SQLite file. The constructor loads
 * everything, getters read only the map, and setters change the map and note the key in `dirty_`;
 * nothing reaches the disk until Flush writes the noted keys in one transaction. A file that
 * proves damaged is renamed and replaced by a new one. If no database can be used, the map still
 * works for this run and Flush returns false.
 */
#include "engine/io/Settings.h"

#include <ctime>
#include <system_error>

#include <sqlite3.h>

#include "engine/io/Log.h"

namespace engine {

namespace {
// These values are stored in the `type` column, so changing them would make existing files read
// wrongly.
constexpr int kTypeInt = 0;
constexpr int kTypeText = 1;

Settings*& CurrentSlot() {
    static Settings* current = nullptr;
    return current;
}

// The low byte of an extended result code is the primary one: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff = 11, which is SQLITE_CORRUPT. A busy or locked database is not damage, so a file in use
// elsewhere is not moved away.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Runs SQL without results; returns the result code and sets `error` on failure.
int Exec(sqlite3* db, const char* sql, std::string& error) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        error = msg ? msg : sqlite3_errstr(rc);
    }
    // Messages from sqlite3_exec are the caller's to free; null is fine here.
    sqlite3_free(msg);
    return rc;
}
}  // namespace

Settings* Settings::Current() { return CurrentSlot(); }
void Settings::SetCurrent(Settings* settings) { CurrentSlot() = settings; }

// Makes at most two attempts: the file as it is and, if it was damaged and could be moved aside, a
// fresh one. Errors are logged rather than thrown.
Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string error;
    bool damaged = false;
    if (Open(error, damaged) && Load(error, damaged)) return;
    Close();
    // Load may have filled part of the map before failing, and half a set of settings must not be
    // used.
    values_.clear();
    if (damaged) {
        SetAside(error);
        if (!setAside_.empty()) {
            damaged = false;
            if (Open(error, damaged) && Load(error, damaged)) return;
            Close();
            values_.clear();
        }
    }
    LogError("settings: cannot use ", file_.string(), " (", error, "); settings are kept in memory only this run");
}

Settings::~Settings() {
    // Saves pending changes before the connection goes; without a database there is nowhere to
    // write them.
    if (db_) Flush();
    Close();
    // Clears the shared pointer only if it still names this object, so destroying an older
    // instance does not unset a newer one.
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

bool Settings::Open(std::string& error, bool& damaged) {
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It holds the message, and
        // the caller still has to Close it.
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        damaged = IsDamage(rc);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 2000 ms for another connection's lock before reporting busy.
    sqlite3_busy_timeout(db_, 2000);
    // WAL with a full sync on commit: a returned Flush survives power loss, and a crash
    // mid-write leaves the previous state.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                            "CREATE TABLE IF NOT EXISTS settings("
                            "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID"}) {
        const int r = Exec(db_, sql, error);
        if (r != SQLITE_OK) {
            damaged = IsDamage(r);
            return false;
        }
    }
    return true;
}

// Checks the file first and then copies all rows into the map. On false, `error` is set, and
// `damaged` tells the constructor whether a new file may help.
bool Settings::Load(std::string& error, bool& damaged) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr);
    // A sound database gives a single row "ok"; otherwise the first row describes a problem.
    if (rc == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!text || std::string_view(text) != "ok") {
            error = std::string("integrity check failed: ") + (text ? text : "?");
            damaged = true;
            sqlite3_finalize(st);
            return false;
        }
    } else {
        error = sqlite3_errmsg(db_);
        damaged = IsDamage(rc == SQLITE_OK ? sqlite3_errcode(db_) : rc);
        sqlite3_finalize(st);
        return false;
    }
    sqlite3_finalize(st);

    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM settings", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        damaged = IsDamage(rc);
        return false;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (!key) continue;
        const int type = sqlite3_column_int(st, 1);
        if (type == kTypeInt) {
            values_[key] = sqlite3_column_int(st, 2);
        } else if (type == kTypeText) {
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            // Taking the length from SQLite keeps text with a NUL inside whole.
            values_[key] = std::string(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
        } else {
            LogWarning("settings: key '", key, "' has an unknown type ", type, "; ignored");
        }
    }
    sqlite3_finalize(st);
    // The loop also ends on a read error, so only SQLITE_DONE proves that every row was seen.
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        damaged = IsDamage(rc);
        return false;
    }
    return true;
}

void Settings::Close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Settings::SetAside(const std::string& reason) {
    std::error_code ec;
    // Looks at the link itself, so a symlink whose target is missing still counts as present. With
    // nothing there, `setAside_` stays empty and the constructor does not retry.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
    std::filesystem::path target = file_;
    target += ".damaged-" + UtcStamp();
    // Avoids overwriting an earlier copy from the same second: the first name ends in the stamp,
    // the next adds "-2", then "-3".
    for (int n = 2; std::filesystem::exists(target, ec); ++n) {
        target = file_;
        target += ".damaged-" + UtcStamp() + "-" + std::to_string(n);
    }
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        LogError("settings: ", file_.string(), " is damaged (", reason, ") and could not be moved aside: ", ec.message());
        return;
    }
    // The side files belong to the old database. They move with it so that the new one does not
    // pick up a foreign journal, and the old data stays together.
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path from = file_, to = target;
        from += journal;
        to += journal;
        std::error_code jec;
        if (std::filesystem::exists(from, jec)) std::filesystem::rename(from, to, jec);
    }
    setAside_ = target;
    LogError("settings: ", file_.string(), " is damaged (", reason, "); moved it to ", target.string(),
             " and started a fresh one");
}

// A key stored as text also yields the default; there is no conversion between types.
int Settings::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

// Replaces a value of either type and marks the key even if the value is unchanged.
void Settings::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_.emplace(key);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_.emplace(key);
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// A key that is in `dirty_` but no longer in the map is how Flush recognises a deletion.
void Settings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_.emplace(key);
}

// Earlier single changes are dropped, as emptying the table covers them. Values set afterwards are
// marked again and written after the wipe.
void Settings::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

bool Settings::Flush() {
    // With nothing to write, the result still tells whether a database is open.
    if (!clearAll_ && dirty_.empty()) return db_ != nullptr;
    if (!db_) return false;
    std::string error;
    // Takes the write lock at the start, so a competing writer shows up here and not halfway
    // through the changes.
    if (Exec(db_, "BEGIN IMMEDIATE", error) != SQLITE_OK) {
        LogError("settings: cannot write ", file_.string(), ": ", error);
        return false;
    }
    bool ok = true;
    // Must run before the loop, or it would delete the rows just written.
    if (clearAll_) ok = Exec(db_, "DELETE FROM settings", error) == SQLITE_OK;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if (ok) {
        ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?, ?, ?)", -1, &put,
                                nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
        if (!ok) error = sqlite3_errmsg(db_);
    }
    for (auto k = dirty_.begin(); ok && k != dirty_.end(); ++k) {
        auto it = values_.find(*k);
        sqlite3_stmt* st = it == values_.end() ? del : put;
        // A statement has to be reset before it can be bound and run again for the next key.
        sqlite3_reset(st);
        // SQLITE_STATIC makes SQLite use the string without copying it. That works because neither
        // `dirty_` nor the map changes during the loop.
        sqlite3_bind_text(st, 1, k->data(), static_cast<int>(k->size()), SQLITE_STATIC);
        if (it != values_.end()) {
            if (const int* v = std::get_if<int>(&it->second)) {
                sqlite3_bind_int(st, 2, kTypeInt);
                sqlite3_bind_int(st, 3, *v);
            } else {
                const std::string& s = std::get<std::string>(it->second);
                sqlite3_bind_int(st, 2, kTypeText);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            error = sqlite3_errmsg(db_);
            ok = false;
        }
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    // The notes are cleared only after the commit succeeded; until then they are the sole record
    // of what is unsaved.
    if (ok && Exec(db_, "COMMIT", error) == SQLITE_OK) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    // A separate string, so that a failing rollback does not replace the error that is logged.
    std::string ignored;
    Exec(db_, "ROLLBACK", ignored);
    LogError("settings: writing ", file_.string(), " failed (", error, "); the changes are kept for the next flush");
    return false;
}

}  // namespace engine
