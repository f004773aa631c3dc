#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where the game keeps its files (settings.db, the log, the stand-ins' folders):
// $XDG_DATA_HOME/quarry-siege, else ~/.local/share/quarry-siege, unless overridden
// (--data-dir). Process-wide; set the override before anything opens a file there.
class DataFolder {
public:
    static std::filesystem::path Default();
    static void SetOverride(const std::filesystem::path& dir);
    static void ClearOverride();
    static std::filesystem::path Path();
    // Path() / name.
    static std::filesystem::path File(std::string_view name);
    // Creates the folder when missing. False (and `error` set) when it cannot.
    static bool Ensure(std::string* error = nullptr);
    // Ensures the folder and sends the log to "quarry-siege.log" in it as well.
    static bool OpenLog();
};

}  // namespace engine
