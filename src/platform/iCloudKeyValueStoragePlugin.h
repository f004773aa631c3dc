#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The iCloud key-value store bridge. On iOS (the simulated phone) each key is a file of its
// name in the folder given to Initialize, holding exactly the stored text; elsewhere the
// bridge does nothing and LoadData returns an empty text. Keys are letters, digits and '_';
// any other key, and a stored text above the size limit, read as empty and are not written.
class iCloudKeyValueStoragePlugin {
public:
    static constexpr std::size_t kMaxValueBytes = 2 << 20;

    static void Initialize(const std::filesystem::path& folder);
    static std::string LoadData(const std::string& key);
    // False when the text could not be stored.
    static bool SaveData(const std::string& key, const std::string& value);
    static void Synchronize();
    static void DeleteData(const std::string& key);
};

}  // namespace platform
