#include "engine/render/ImageWriter.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

std::string ImageWriter::SavePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return "no pixels to write";
    // ABGR8888 is R, G, B, A in memory order on little-endian machines; RGBA32 names that portably.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::string("cannot wrap the pixels: ") + SDL_GetError();
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const int rc = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) return "cannot write " + file.string() + ": " + IMG_GetError();
    return {};
}

}  // namespace engine
