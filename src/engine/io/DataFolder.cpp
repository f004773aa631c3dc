/*
 * Decides which folder the game's files live in, creates it on demand and points the log at a file
 * inside it. Path gives the override when one is set and otherwise works out the default afresh;
 * File, Ensure and OpenLog all build on it. A changed override therefore affects later calls but
 * does not move files that are already open.
 */
#include "engine/io/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/io/Log.h"

#if defined(__ANDROID__) || defined(__APPLE__)
#include <SDL.h>
#endif

namespace engine {

namespace {
// Empty means no override, which keeps that case apart from any path value a caller might set.
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}
}  // namespace

std::filesystem::path DataFolder::Default() {
#if defined(__ANDROID__)
    // The app's internal storage: private to it, kept across updates, removed with the app.
    if (const char* internal = SDL_AndroidGetInternalStoragePath()) return std::filesystem::path(internal);
#elif defined(__APPLE__)
    // The app's own Library/Application Support folder on iOS (and macOS).
    if (char* pref = SDL_GetPrefPath("", "quarry-siege")) {
        // The path copies the characters, so SDL's string can be freed before returning.
        std::filesystem::path dir(pref);
        SDL_free(pref);
        return dir;
    }
#endif
    // XDG: a relative XDG_DATA_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "quarry-siege";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quarry-siege";
    // Last resort when no usable home is set. The error code keeps a failed lookup from throwing;
    // the path is then just the relative "quarry-siege".
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec) / "quarry-siege";
}

void DataFolder::SetOverride(const std::filesystem::path& dir) { Override() = dir; }
void DataFolder::ClearOverride() { Override().reset(); }

std::filesystem::path DataFolder::Path() { return Override() ? *Override() : Default(); }

std::filesystem::path DataFolder::File(std::string_view name) { return Path() / std::filesystem::path(name); }

bool DataFolder::Ensure(std::string* error) {
    const std::filesystem::path dir = Path();
    std::error_code ec;
    // An existing folder is enough; otherwise missing parents are created too.
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        const std::string msg = "cannot create the data folder " + dir.string() + ": " +
                                (ec ? ec.message() : std::string("not a directory"));
        if (error) *error = msg;
        LogError(msg);
        return false;
    }
    return true;
}

bool DataFolder::OpenLog() {
    // Opening a log file creates the file but not its folder, so the folder has to come first.
    if (!Ensure()) return false;
    const std::filesystem::path file = File("quarry-siege.log");
    if (!Log::OpenFile(file)) {
        LogWarning("cannot open the log file ", file.string(), "; logging to stderr only");
        return false;
    }
    return true;
}

}  // namespace engine
