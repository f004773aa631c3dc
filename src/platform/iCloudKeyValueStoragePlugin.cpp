/*
 * Stores each key's text as a file in one shared folder. KeyFile is the gate for loading, saving
 * and deleting: it returns an empty path on other platforms, before Initialize has set a folder,
 * or for a bad key, and the callers then do nothing. Initialize must therefore come first.
 */
#include "platform/iCloudKeyValueStoragePlugin.h"

#include <fstream>
#include <system_error>

#include "engine/io/Log.h"
#include "platform/PlatformKind.h"
#include "platform/SimulatedSavedGames.h"

namespace platform {

namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

// The file of a key, or nothing when the bridge is off or the key is no plain name.
std::filesystem::path KeyFile(const std::string& key) {
    if (!IsIOS() || Folder().empty() || !SimulatedSavedGames::IsValidName(key)) return {};
    return Folder() / key;
}

}  // namespace

void iCloudKeyValueStoragePlugin::Initialize(const std::filesystem::path& folder) {
    Folder() = folder;
    if (IsIOS()) engine::LogInfo("iCloud key-value store: simulated in ", folder.string());
}

// A missing, oversized or unreadable file gives the same empty text as a stored empty value, so
// callers cannot tell them apart.
std::string iCloudKeyValueStoragePlugin::LoadData(const std::string& key) {
    const std::filesystem::path file = KeyFile(key);
    if (file.empty()) return {};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxValueBytes) return {};
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return {};
    return text;
}

bool iCloudKeyValueStoragePlugin::SaveData(const std::string& key, const std::string& value) {
    const std::filesystem::path file = KeyFile(key);
    if (file.empty() || value.size() > kMaxValueBytes) return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    // The text goes to a side file first, so a failed write leaves the old value whole. No key can
    // name that file, since keys hold no dot.
    const std::filesystem::path temp = file.string() + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(value.data(), static_cast<std::streamsize>(value.size()))) return false;
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

// Nothing to do: SaveData has already put the value in its file when it returns.
void iCloudKeyValueStoragePlugin::Synchronize() {}

// Deleting a key that has no file is no error, and a failed removal goes unreported.
void iCloudKeyValueStoragePlugin::DeleteData(const std::string& key) {
    const std::filesystem::path file = KeyFile(key);
    std::error_code ec;
    if (!file.empty()) std::filesystem::remove(file, ec);
}

}  // namespace platform
