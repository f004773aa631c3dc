/*
 * Keeps saved games as files and answers every request later, from a queue that Poll empties. An
 * open first settles any conflict, then hands out metadata whose version acts as the caller's
 * ticket. A commit compares that ticket with the version on disk: if they differ, it is stored
 * beside the current one instead of over it. Each stored version is a pair of files, the bytes and
 * their metadata, and the bytes alone decide whether it exists.
 */
#include "platform/SimulatedSavedGames.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/io/Log.h"

namespace platform {

namespace {

constexpr const char* kMetaSuffix = ".meta";
constexpr const char* kConflictSuffix = ".conflict";
constexpr std::size_t kMaxMetadataBytes = 4096;

// Gives nothing for a file that is missing, above the limit or shorter than its reported size. An
// empty file is no failure: it reads as an empty text.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file, std::size_t limit) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > limit) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return std::nullopt;
    return text;
}

// Written beside, then renamed over: a crash mid-write leaves the old file whole.
bool WriteFileAtomically(const std::filesystem::path& file, const char* data, std::size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    // The temporary file sits in the same folder, so the rename stays within one file system and
    // replaces the target in one step.
    const std::filesystem::path temp = file.string() + ".new";
    {
        // The inner block closes the stream before the rename, which some systems refuse for an
        // open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(data, static_cast<std::streamsize>(size))) return false;
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

// The whole text must be the number: "12" passes, while "12x", " 12" and an empty text are
// refused, as is a value too large for the type.
template <class T>
bool ReadNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Leaving out the dot and the slashes keeps a name inside the folder, and keeps it from meeting
// the ".meta", ".conflict" and ".new" files made beside it.
bool SimulatedSavedGames::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string SimulatedSavedGames::WriteMetadata(const SavedGameMetadata& m) {
    std::string description = m.description;
    // A line break in the description would start a new metadata line: "a\nversion=9" would read
    // back as a second version. As a space it stays one value.
    for (char& c : description)
        if (c == '\n' || c == '\r') c = ' ';
    return "version=" + std::to_string(m.version) + "\nplayed=" + std::to_string(m.totalTimePlayedMs) +
           "\nmodified=" + std::to_string(m.lastModifiedUnixMs) + "\ndescription=" + description + "\n";
}

// Lines may come in any order and a repeated key takes its last value. The three numbers are
// required and the description is optional; an unknown key or a line without '=' refuses the whole
// text.
std::optional<SavedGameMetadata> SimulatedSavedGames::ReadMetadata(const std::string& text) {
    SavedGameMetadata m;
    bool version = false, played = false, modified = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Only the first '=' splits the line, so a description may contain more of them.
        const auto eq = line.find('=');
        if (eq == std::string::npos) return std::nullopt;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "version") version = ReadNumber(value, m.version);
        else if (key == "played") played = ReadNumber(value, m.totalTimePlayedMs) && m.totalTimePlayedMs >= 0;
        else if (key == "modified") modified = ReadNumber(value, m.lastModifiedUnixMs);
        else if (key == "description") m.description = value;
        else return std::nullopt;
    }
    if (!version || !played || !modified) return std::nullopt;
    return m;
}

// The suffix picks the version: empty for the current one, ".conflict" for the one waiting to be
// settled.
std::optional<SavedGameMetadata> SimulatedSavedGames::Stored(const std::string& name, const char* suffix) const {
    const std::filesystem::path bytes = folder_ / (name + suffix);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(bytes, ec)) return std::nullopt;
    // Bytes without readable metadata are still a version: the oldest, never played.
    SavedGameMetadata m;
    if (auto text = ReadSmallFile(folder_ / (name + suffix + kMetaSuffix), kMaxMetadataBytes))
        if (auto read = ReadMetadata(*text)) m = *read;
    // Set after the metadata is taken over, because that assignment replaces the whole struct and
    // the text holds neither field.
    m.filename = name;
    m.exists = true;
    return m;
}

// The metadata is written only once the bytes are in place, so a failed write of the bytes leaves
// the old metadata alone.
bool SimulatedSavedGames::WriteVersion(const std::string& name, const char* suffix, const SavedGameMetadata& m,
                                       const std::vector<std::uint8_t>& bytes) {
    const std::string meta = WriteMetadata(m);
    return WriteFileAtomically(folder_ / (name + suffix), reinterpret_cast<const char*>(bytes.data()), bytes.size()) &&
           WriteFileAtomically(folder_ / (name + suffix + kMetaSuffix), meta.data(), meta.size());
}

// Does nothing without a conflicting version. Otherwise KeepsOver picks the winner, and a
// conflicting version with no current one beside it wins outright.
void SimulatedSavedGames::ResolveConflict(const std::string& name) {
    const auto other = Stored(name, kConflictSuffix);
    if (!other) return;
    const auto current = Stored(name, "");
    std::error_code ec;
    const std::filesystem::path base = folder_ / name;
    const std::filesystem::path conflict = folder_ / (name + kConflictSuffix);
    if (!current || KeepsOver(*other, *current)) {
        engine::LogInfo("saved games: conflict on \"", name, "\" resolved to the version played ",
                        other->totalTimePlayedMs, " ms", current ? " over " + std::to_string(current->totalTimePlayedMs) + " ms" : "");
        SavedGameMetadata kept = *other;
        // The winner gets a number above both, so handles opened on either side count as outdated:
        // with current 5 and conflict 6 the kept version becomes 7.
        kept.version = std::max(other->version, current ? current->version : 0) + 1;
        const std::string meta = WriteMetadata(kept);
        // The rename puts the winning bytes over the current ones in one step; the metadata
        // follows only if that worked.
        std::filesystem::rename(conflict, base, ec);
        if (ec) return;  // both stay; the next open tries again
        WriteFileAtomically(folder_ / (name + kMetaSuffix), meta.data(), meta.size());
    } else {
        engine::LogInfo("saved games: conflict on \"", name, "\" resolved to the version played ",
                        current->totalTimePlayedMs, " ms over ", other->totalTimePlayedMs, " ms");
        std::filesystem::remove(conflict, ec);
    }
    // Reached whichever side won, since the conflict's metadata file has no use once its bytes are
    // moved or removed.
    std::filesystem::remove(folder_ / (name + kConflictSuffix + kMetaSuffix), ec);
}

// The name is checked when the answer runs, so even a bad name is reported from Poll and not from
// inside this call.
void SimulatedSavedGames::OpenWithAutomaticConflictResolution(const std::string& name, OpenCallback callback) {
    answers_.push_back([this, name, callback = std::move(callback)] {
        if (!IsValidName(name)) {
            if (callback) callback(SavedGameStatus::BadInputError, {});
            return;
        }
        // Must come before the lookup, so that the handle carries the version that won. A game
        // that does not exist yet still opens with success, which is how a first commit gets its
        // handle.
        ResolveConflict(name);
        SavedGameMetadata m;
        if (auto stored = Stored(name, "")) m = *stored;
        m.filename = name;
        m.isOpen = true;
        if (callback) callback(SavedGameStatus::Success, m);
    });
}

void SimulatedSavedGames::CommitUpdate(const SavedGameMetadata& opened, const SavedGameUpdate& update,
                                       std::vector<std::uint8_t> bytes, OpenCallback callback) {
    // The queued answer owns copies of the handle, the update and the bytes, so the caller may
    // drop its own at once.
    answers_.push_back([this, opened, update, bytes = std::move(bytes), callback = std::move(callback)] {
        // The size limit is the one ReadBinaryData applies, so whatever is accepted here can be
        // read back.
        if (!opened.isOpen || !IsValidName(opened.filename) || bytes.size() > kMaxBytes) {
            if (callback) callback(SavedGameStatus::BadInputError, {});
            return;
        }
        const auto current = Stored(opened.filename, "");
        SavedGameMetadata written;
        written.filename = opened.filename;
        written.exists = true;
        written.totalTimePlayedMs = update.playedTimeMs;
        written.description = update.description;
        written.lastModifiedUnixMs = nowUnixMs_ ? nowUnixMs_() : 0;
        // Numbered from the version on disk, not from the handle. Example: a handle opened at
        // version 3 commits and writes 4; a second commit with the same handle finds 4 on disk,
        // differs from its 3, and goes to the conflict file as 5.
        const std::uint64_t newest = current ? current->version : 0;
        written.version = newest + 1;
        // Written since this handle was opened: the two versions conflict until the next open.
        const bool conflict = current && current->version != opened.version;
        if (!WriteVersion(opened.filename, conflict ? kConflictSuffix : "", written, bytes)) {
            if (callback) callback(SavedGameStatus::InternalError, {});
            return;
        }
        if (callback) callback(SavedGameStatus::Success, written);
    });
}

// The handle supplies only the name and the open flag: the bytes are those on disk when the answer
// runs, even if a commit came after the open.
void SimulatedSavedGames::ReadBinaryData(const SavedGameMetadata& opened, ReadCallback callback) {
    answers_.push_back([this, opened, callback = std::move(callback)] {
        if (!opened.isOpen || !IsValidName(opened.filename)) {
            if (callback) callback(SavedGameStatus::BadInputError, {});
            return;
        }
        const std::filesystem::path file = folder_ / opened.filename;
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            if (callback) callback(SavedGameStatus::Success, {});  // a new saved game holds nothing
            return;
        }
        // The file exists, so no text here means it is too large or unreadable, which is an error
        // and not a new game.
        auto text = ReadSmallFile(file, kMaxBytes);
        if (!text) {
            if (callback) callback(SavedGameStatus::InternalError, {});
            return;
        }
        if (callback) callback(SavedGameStatus::Success, std::vector<std::uint8_t>(text->begin(), text->end()));
    });
}

void SimulatedSavedGames::Poll() {
    // Answers queued by these answers wait for the next poll, as a service's would.
    std::deque<std::function<void()>> due;
    // The swap also keeps the loop off the queue that a callback may add to while it runs.
    due.swap(answers_);
    for (auto& answer : due) answer();
}

}  // namespace platform
