#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/UiDrawList.h"
#include "engine/ui/Sprite.h"

struct SDL_Surface;

namespace engine {

// Loads sprites from assets/ (SVG or PNG) through SDL_image and keeps each one once. SVG
// is rasterised at load to the pixel height asked for, by default two texels per window pixel
// of its own size in canvas units (twice its size at the reference height and above, its own
// size at half of it), so an icon shown up to twice its size stays sharp. Main thread only.
class SpriteCache {
public:
    explicit SpriteCache(TextureStore& textures) : textures_(textures) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // name is relative to assets/ without extension ("icons/gold"); .svg then .png are
    // tried (a name with an extension is used as given). pixelHeight 0 picks the default.
    // Returns nullptr, logging once, when the file is missing or unreadable.
    const Sprite* Load(std::string_view name, int pixelHeight = 0);
    // A sprite from pixels already in memory (generated art); the cache owns it under name.
    const Sprite* FromPixels(std::string_view name, int width, int height, const std::uint8_t* rgba);

    size_t size() const { return sprites_.size(); }
    // Window pixels per canvas unit (UiSystem); sets the default height of SVG loaded later.
    void SetScreenScale(float canvasScale);
    // Files read so far and the main-thread CPU time spent reading and rasterising them
    // (start-up figures).
    int filesLoaded() const { return filesLoaded_; }
    double loadMilliseconds() const { return loadMilliseconds_; }

    // False when nothing is drawn (a headless run): SVG sprites loaded from then on get their
    // sizes, as they would drawn, and a transparent texture instead of being rasterised.
    void SetRasterises(bool rasterises) { rasterises_ = rasterises; }

    // Decodes an image file to straight RGBA32 rows; pixelHeight > 0 rasterises SVG at
    // that height (keeping its aspect). nativeSize gets the file's own size. The caller
    // frees the surface. Exposed for tests and tools.
    static SDL_Surface* Decode(const std::string& path, int pixelHeight, glm::vec2& nativeSize);
    // The natural size an SVG text declares on its root element as whole pixels (width="128"
    // or "128px"); false for any other form, which only the decoder can size.
    static bool SvgDeclaredSize(std::string_view svgText, glm::vec2& size);

private:
    TextureStore& textures_;
    bool rasterises_ = true;
    float defaultScale_ = 2.0f;
    int filesLoaded_ = 0;
    double loadMilliseconds_ = 0.0;
    std::map<std::pair<std::string, int>, std::unique_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
