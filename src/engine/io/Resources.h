#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Result of loading one resource; `error` says why when `ok` is false.
struct TextResource {
    bool ok = false;
    std::string text;  // without a UTF-8 byte-order mark
    std::filesystem::path path;
    std::string error;
};
struct BinaryResource {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
    std::filesystem::path path;
    std::string error;
};

// Read-only game resources by name, relative to an assets folder and usually without
// extension: "ConfigData/vantor_tank" finds assets/ConfigData/vantor_tank.xml. Folders are
// searched in order: assets/ beside the executable, then the build tree's generated assets
// and the source tree's assets/ (compile-time paths, for runs from the build tree).
// Names are checked: an absolute name or one with ".." is refused. Never throws.
class Resources {
public:
    static TextResource LoadText(std::string_view name);
    static BinaryResource LoadBinary(std::string_view name);
    // The file a name resolves to, or an empty path (`error` says why when given).
    static std::filesystem::path Find(std::string_view name, std::string* error = nullptr);

    // Replaces the search folders (tests, tools); an empty list restores the defaults.
    static void SetSearchFolders(std::vector<std::filesystem::path> folders);
    static std::vector<std::filesystem::path> SearchFolders();

    // Extensions tried after the name as given, in order.
    static constexpr const char* kExtensions[] = {".xml", ".txt", ".json", ".bytes", ".png", ".svg", ".wav", ".ogg"};
};

}  // namespace engine
