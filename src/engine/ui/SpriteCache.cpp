#include "engine/ui/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/io/Log.h"
#include "engine/ui/AssetFile.h"

namespace engine {
namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

SpriteCache::~SpriteCache() {
    for (auto& [key, sprite] : sprites_)
        if (sprite && sprite->texture.value != 0) textures_.Release(sprite->texture);
}

SDL_Surface* SpriteCache::Decode(const std::string& path, int pixelHeight, glm::vec2& nativeSize) {
    if (!EndsWith(path, ".svg")) {
        SDL_Surface* surface = ToRgba(IMG_Load(path.c_str()));
        if (surface) nativeSize = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        return surface;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    // The natural size first (the SVG's width and height), then the size asked for.
    SDL_RWops* probe = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* natural = IMG_LoadSVG_RW(probe);
    SDL_RWclose(probe);
    if (!natural) return nullptr;
    nativeSize = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
    SDL_FreeSurface(natural);
    const int height = pixelHeight > 0 ? pixelHeight : static_cast<int>(nativeSize.y) * 2;
    const int width = std::max(1, static_cast<int>(std::lround(height * nativeSize.x / std::max(1.0f, nativeSize.y))));
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return ToRgba(sized);
}

const Sprite* SpriteCache::Load(std::string_view name, int pixelHeight) {
    auto key = std::make_pair(std::string(name), pixelHeight);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second.get();

    std::filesystem::path file;
    if (EndsWith(name, ".svg") || EndsWith(name, ".png")) {
        file = FindAssetFile(name);
    } else {
        for (const char* ext : {".svg", ".png"}) {
            file = FindAssetFile(std::string(name) + ext);
            if (!file.empty()) break;
        }
    }
    std::unique_ptr<Sprite> sprite;
    if (file.empty()) {
        LogWarning("ui: no image file for sprite \"", name, "\"");
    } else if (!rasterises_ && EndsWith(file.string(), ".svg")) {
        // Only the sizes: the natural one from the file, the drawn one worked out as Decode does.
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SDL_RWops* probe = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* natural = probe ? IMG_LoadSVG_RW(probe) : nullptr;
        if (probe) SDL_RWclose(probe);
        if (!natural) {
            LogWarning("ui: cannot read ", file.string(), ": ", IMG_GetError());
        } else {
            const glm::vec2 native{static_cast<float>(natural->w), static_cast<float>(natural->h)};
            SDL_FreeSurface(natural);
            const int height = pixelHeight > 0 ? pixelHeight : static_cast<int>(native.y) * 2;
            const int width = std::max(1, static_cast<int>(std::lround(height * native.x / std::max(1.0f, native.y))));
            sprite = std::make_unique<Sprite>();
            sprite->pixelSize = {width, height};
            sprite->nativeSize = native;
            // Transparent pixels: the texture keeps its size should anything ever draw it.
            const std::vector<std::uint8_t> clear(static_cast<size_t>(width) * height * 4, 0);
            sprite->texture = textures_.Create(width, height, clear.data());
        }
    } else {
        glm::vec2 native{0.0f};
        SDL_Surface* surface = Decode(file.string(), pixelHeight, native);
        if (!surface) {
            LogWarning("ui: cannot read ", file.string(), ": ", IMG_GetError());
        } else {
            sprite = std::make_unique<Sprite>();
            SDL_LockSurface(surface);
            // Rows may be padded: copy them tight.
            std::vector<std::uint8_t> rgba(static_cast<size_t>(surface->w) * surface->h * 4);
            for (int y = 0; y < surface->h; ++y)
                std::memcpy(rgba.data() + static_cast<size_t>(y) * surface->w * 4,
                            static_cast<const std::uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                            static_cast<size_t>(surface->w) * 4);
            SDL_UnlockSurface(surface);
            sprite->pixelSize = {surface->w, surface->h};
            sprite->nativeSize = native;
            sprite->texture = textures_.Create(surface->w, surface->h, rgba.data());
            SDL_FreeSurface(surface);
        }
    }
    const Sprite* result = sprite.get();
    sprites_.emplace(std::move(key), std::move(sprite));
    return result;
}

const Sprite* SpriteCache::FromPixels(std::string_view name, int width, int height, const std::uint8_t* rgba) {
    auto key = std::make_pair(std::string(name), -1);
    auto& slot = sprites_[key];
    if (slot && slot->texture.value != 0) textures_.Release(slot->texture);
    slot = std::make_unique<Sprite>();
    slot->pixelSize = {width, height};
    slot->nativeSize = {static_cast<float>(width), static_cast<float>(height)};
    slot->texture = textures_.Create(width, height, rgba);
    return slot.get();
}

}  // namespace engine
