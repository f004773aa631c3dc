/*
 * Finds a named asset in a list of folders and reads it whole into memory. LoadText and LoadBinary
 * both go through Find, which checks the name before touching the disk, and then through ReadFile;
 * failures come back as a message in the result with `ok` left false. The folder list is either
 * the custom one or built anew for each lookup.
 */
#include "engine/io/Resources.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include <SDL.h>

namespace engine {

namespace {
// 64 * 1048576 = 67108864 bytes; a file of exactly this size is still accepted.
constexpr std::uintmax_t kMaxResourceBytes = 64u << 20;

std::optional<std::vector<std::filesystem::path>>& Custom() {
    static std::optional<std::vector<std::filesystem::path>> folders;
    return folders;
}

std::vector<std::filesystem::path> Defaults() {
    std::vector<std::filesystem::path> out;
    // SDL may return null here, in which case only the compile-time folders remain. The string
    // belongs to the caller and must be freed.
    if (char* base = SDL_GetBasePath()) {
        out.push_back(std::filesystem::path(base) / "assets");
        SDL_free(base);
    }
#ifdef QS_GENERATED_ASSET_DIR
    out.emplace_back(QS_GENERATED_ASSET_DIR);
#endif
#ifdef QS_ASSET_DIR
    out.emplace_back(QS_ASSET_DIR);
#endif
    return out;
}

// Fills `why` only when it returns false.
bool ValidName(std::string_view name, std::string& why) {
    if (name.empty()) {
        why = "empty resource name";
        return false;
    }
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        why = "resource name with a NUL or backslash";
        return false;
    }
    const std::filesystem::path p{std::string(name)};
    if (p.is_absolute() || name.front() == '/') {
        why = "absolute resource name '" + std::string(name) + "'";
        return false;
    }
    // Compares whole path parts, so "a/../b" is refused while "a..b" is allowed.
    for (const auto& part : p)
        if (part == "..") {
            why = "resource name '" + std::string(name) + "' leaves the assets folder";
            return false;
        }
    return true;
}

// Out is std::string or a byte vector; both offer resize and contiguous data. The size is checked
// before the buffer is allocated, and an empty file succeeds with empty output.
template <class Out>
bool ReadFile(const std::filesystem::path& path, Out& out, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return false;
    }
    if (size > kMaxResourceBytes) {
        error = path.string() + " is too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}
}  // namespace

void Resources::SetSearchFolders(std::vector<std::filesystem::path> folders) {
    if (folders.empty()) {
        Custom().reset();
    } else {
        Custom() = std::move(folders);
    }
}

std::vector<std::filesystem::path> Resources::SearchFolders() { return Custom() ? *Custom() : Defaults(); }

// Each folder is tried completely before the next one, so "a.txt" in the first folder wins over an
// exact "a" in the second. Within a folder the name as given comes first, then the extensions in
// order.
std::filesystem::path Resources::Find(std::string_view name, std::string* error) {
    std::string why;
    if (!ValidName(name, why)) {
        if (error) *error = why;
        return {};
    }
    const std::filesystem::path rel{std::string(name)};
    const auto folders = SearchFolders();
    for (const auto& folder : folders) {
        std::error_code ec;
        const std::filesystem::path exact = folder / rel;
        if (std::filesystem::is_regular_file(exact, ec)) return exact;
        for (const char* ext : kExtensions) {
            std::filesystem::path candidate = exact;
            // Appends to the full name and replaces nothing: "tank.v2" becomes "tank.v2.xml".
            candidate += ext;
            if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    }
    if (error) {
        std::string where;
        for (const auto& f : folders) where += (where.empty() ? "" : ", ") + f.string();
        *error = "resource '" + std::string(name) + "' not found in " + (where.empty() ? "(no folders)" : where);
    }
    return {};
}

TextResource Resources::LoadText(std::string_view name) {
    TextResource r;
    r.path = Find(name, &r.error);
    // The empty path means Find has already filled in the error. After a failed read, `path` is
    // set although `ok` stays false.
    if (r.path.empty()) return r;
    if (!ReadFile(r.path, r.text, r.error)) return r;
    // Strips the three bytes of a UTF-8 byte-order mark, which a parser could take for content.
    if (r.text.size() >= 3 && r.text.compare(0, 3, "\xEF\xBB\xBF") == 0) r.text.erase(0, 3);
    r.ok = true;
    return r;
}

BinaryResource Resources::LoadBinary(std::string_view name) {
    BinaryResource r;
    r.path = Find(name, &r.error);
    if (r.path.empty()) return r;
    r.ok = ReadFile(r.path, r.bytes, r.error);
    return r;
}

}  // namespace engine
