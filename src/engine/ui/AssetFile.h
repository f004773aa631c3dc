#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Finds a file under the asset folders by its path relative to assets/
// ("audio/button_click.wav", "icons/gold.svg"). Looks beside the executable first
// (an installed or build-tree game), then in the build tree's generated assets, then
// in the source tree. Returns an empty path when the file is nowhere.
std::filesystem::path FindAssetFile(std::string_view relative);

}  // namespace engine
