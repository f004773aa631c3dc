/*
 * Turns a relative asset path into the full path of an existing file by trying a fixed list of
 * folders in order; the first match wins.
 */
#include "engine/ui/AssetFile.h"

#include <string>
#include <system_error>

#include <SDL.h>

namespace engine {
namespace {

const std::filesystem::path& ExecutableAssets() {
    // Worked out once, on first use. SDL hands over the string, so it is freed here; if SDL
    // returns null the path stays empty and the search skips it.
    static const std::filesystem::path dir = [] {
        std::filesystem::path result;
        if (char* base = SDL_GetBasePath()) {
            result = std::filesystem::path(base) / "assets";
            SDL_free(base);
        }
        return result;
    }();
    return dir;
}

}  // namespace

std::filesystem::path FindAssetFile(std::string_view relative) {
    const std::filesystem::path rel{std::string(relative)};
    const std::filesystem::path roots[] = {
        ExecutableAssets(),
#ifdef QS_GENERATED_ASSET_DIR
        std::filesystem::path(QS_GENERATED_ASSET_DIR),
#endif
#ifdef QS_ASSET_DIR
        std::filesystem::path(QS_ASSET_DIR),
#endif
    };
    for (const auto& root : roots) {
        if (root.empty()) continue;
        // With an error code, a failed check counts as not found instead of throwing.
        std::error_code ec;
        const auto candidate = root / rel;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

}  // namespace engine
