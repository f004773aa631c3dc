/*
 * Stores integers and strings by key in one SQLite table over a single process-wide connection.
 * Open has to succeed first: without a connection, reads return the caller's fallback and nothing
 * is written. Each call prepares its own statement; the setters and DeleteKey go through Write,
 * which logs an error and clears a shared success flag instead of returning it. Flush reports that
 * flag and resets it, so a caller learns of a failed write by calling Flush after a group of
 * writes.
 */
#include "core/SettingsDatabase.h"

#include <functional>

#include <sqlite3.h>

#include "engine/io/Log.h"

namespace qs {

namespace {

// Returned by reference so that sqlite3_open can store the handle in it and Close can reset it.
sqlite3*& Db() {
    static sqlite3* db = nullptr;
    return db;
}

bool Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(Db(), sql, nullptr, nullptr, &message) != SQLITE_OK) {
        engine::LogError("stored settings: ", message ? message : "error", " (", sql, ")");
        // SQLite allocates the message, so it goes back through sqlite3_free, which accepts null.
        sqlite3_free(message);
        return false;
    }
    return true;
}

// A prepared statement freed on scope exit.
class Statement {
public:
    explicit Statement(const char* sql) {
        // Without a connection nothing is prepared and stmt_ stays null, so callers test the
        // object before binding or stepping.
        if (Db() && sqlite3_prepare_v2(Db(), sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            engine::LogError("stored settings: ", sqlite3_errmsg(Db()));
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    // Parameter numbers start at 1. SQLITE_TRANSIENT makes SQLite copy the bytes, so s need not
    // live until the step.
    void Text(int i, const std::string& s) { sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool ok_ = true;  // false after a failed write since the last Flush

// The key is parameter 1; bindValue fills parameter 2 and is empty for a delete, which has no
// value.
void Write(const char* sql, const std::string& key, const std::function<void(Statement&)>& bindValue) {
    Statement st(sql);
    if (!st) {
        ok_ = false;
        return;
    }
    st.Text(1, key);
    if (bindValue) bindValue(st);
    if (sqlite3_step(st.get()) != SQLITE_DONE) {
        engine::LogError("stored settings: cannot write \"", key, "\": ", sqlite3_errmsg(Db()));
        ok_ = false;
    }
}

}  // namespace

bool SettingsDatabase::Open(const std::filesystem::path& file) {
    Close();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (sqlite3_open(file.string().c_str(), &Db()) != SQLITE_OK) {
        engine::LogError("stored settings: cannot open ", file.string(), ": ", Db() ? sqlite3_errmsg(Db()) : "");
        // A failed sqlite3_open usually still yields a handle that carries the error text, so the
        // message is read first and the handle closed after it.
        Close();
        return false;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(Db(), 2000);
    // WAL with full sync: a committed write survives a crash or power cut; every statement
    // outside a transaction commits on its own.
    if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=FULL;") ||
        !Exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value);")) {
        Close();
        return false;
    }
    ok_ = true;
    return true;
}

void SettingsDatabase::Close() {
    // Each Statement ends with the method that made it, so none is left open to make sqlite3_close
    // refuse.
    if (Db()) sqlite3_close(Db());
    Db() = nullptr;
}

bool SettingsDatabase::IsOpen() { return Db() != nullptr; }

int SettingsDatabase::GetInt(const std::string& key, int missing) {
    // The typeof test treats a value of another type as absent: a key that holds text gives the
    // fallback, not a number SQLite converted from it.
    Statement st("SELECT value FROM settings WHERE key = ?1 AND typeof(value) = 'integer';");
    if (!st) return missing;
    st.Text(1, key);
    if (sqlite3_step(st.get()) != SQLITE_ROW) return missing;
    return sqlite3_column_int(st.get(), 0);
}

void SettingsDatabase::SetInt(const std::string& key, int value) {
    // The value column has no declared type, so an entry keeps the type it was bound with, and
    // SetInt on a key that held text turns it into an integer entry.
    Write("INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value;", key,
          [value](Statement& st) { sqlite3_bind_int(st.get(), 2, value); });
}

std::string SettingsDatabase::GetString(const std::string& key, const std::string& missing) {
    Statement st("SELECT value FROM settings WHERE key = ?1 AND typeof(value) = 'text';");
    if (!st) return missing;
    st.Text(1, key);
    if (sqlite3_step(st.get()) != SQLITE_ROW) return missing;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    // The byte count is asked for after the text, as the text call may convert the value and so
    // settle its length.
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st.get(), 0)));
}

void SettingsDatabase::SetString(const std::string& key, const std::string& value) {
    Write("INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value;", key,
          [&value](Statement& st) { st.Text(2, value); });
}

// Ignores the value's type, so this can be true while GetInt on the same key returns its fallback.
bool SettingsDatabase::HasKey(const std::string& key) {
    Statement st("SELECT 1 FROM settings WHERE key = ?1;");
    if (!st) return false;
    st.Text(1, key);
    return sqlite3_step(st.get()) == SQLITE_ROW;
}

void SettingsDatabase::DeleteKey(const std::string& key) { Write("DELETE FROM settings WHERE key = ?1;", key, {}); }

void SettingsDatabase::DeleteAll() {
    if (Db() && !Exec("DELETE FROM settings;")) ok_ = false;
}

bool SettingsDatabase::Flush() {
    // Each write committed durably on its own (synchronous=FULL); Flush reports whether all did.
    const bool ok = Db() != nullptr && ok_;
    // A failure is reported once; the next Flush covers the writes made after this one.
    ok_ = true;
    return ok;
}

}  // namespace qs
