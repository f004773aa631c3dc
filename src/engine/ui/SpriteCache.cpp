/*
 * Turns image names into textured sprites and remembers each result under its name and requested
 * pixel height. Load resolves a file, decodes it to RGBA rows, uploads them through the texture
 * store and keeps the Sprite; a later request for the same pair returns the stored pointer. SVG
 * goes through a sizing step first, which reads the root tag when it can and asks the decoder
 * otherwise, and the headless path stops there with a blank texture of the same size. FromPixels
 * shares the map under a height of -1. The destructor hands the textures back, so the texture
 * store must outlive the cache.
 */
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
#include "engine/runtime/CpuClock.h"
#include "engine/ui/AssetFile.h"

namespace engine {
namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Takes over the surface it is given: the caller gets back either the same pointer or a converted
// copy whose source has been freed. Null passes straight through, so a decoder's result can be fed
// in unchecked.
SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// An SVG file's bytes with its natural size (the SVG's width and height) and the size it is
// drawn at: `pixelHeight` tall (twice the natural height when 0), keeping its aspect.
struct SvgSizes {
    std::vector<char> bytes;
    glm::vec2 native{0.0f};
    int width = 0, height = 0;
};

// A whole number of pixels ("128" or "128px"), the only form read without the decoder.
bool WholePixels(std::string_view v, float& out) {
    // The suffix goes only when something stands before it, so a bare "px" stays and fails on its
    // first letter.
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    // Six digits at most keeps the sum far from int overflow and exact as a float.
    if (v.empty() || v.size() > 6) return false;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    // Zero counts as unreadable, because the height later divides the width to give the aspect.
    if (n <= 0) return false;
    out = static_cast<float>(n);
    return true;
}

// The value of attribute `name` in one tag's text, when it is there in double quotes.
bool AttributeValue(std::string_view tag, std::string_view name, std::string_view& value) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // Requiring white space before the name keeps "width" from matching inside "stroke-width";
        // the search then moves on to the next occurrence.
        const bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
        const size_t quote = at + name.size();
        if (!startsWord || tag.substr(quote, 2) != "=\"") continue;
        const size_t end = tag.find('"', quote + 2);
        if (end == std::string_view::npos) return false;
        value = tag.substr(quote + 2, end - quote - 2);
        return true;
    }
    return false;
}

// The natural size comes first and the drawn size follows from it. An SVG declared 100 by 50 with
// pixelHeight 0 and a scale of 2 is drawn 100 high and 200 wide; with pixelHeight 30 it is 60
// wide. The bytes stay in svg so the caller can rasterise without reading the file again.
bool ReadSvgSizes(const std::string& path, int pixelHeight, float defaultScale, SvgSizes& svg) {
    std::ifstream in(path, std::ios::binary);
    svg.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (svg.bytes.empty()) return false;
    // The decoder would rasterise the whole picture at its natural size just to tell it;
    // whole-pixel width and height on the root element say the same for a fraction of that.
    if (!SpriteCache::SvgDeclaredSize(std::string_view(svg.bytes.data(), svg.bytes.size()), svg.native)) {
        SDL_RWops* probe = SDL_RWFromConstMem(svg.bytes.data(), static_cast<int>(svg.bytes.size()));
        SDL_Surface* natural = IMG_LoadSVG_RW(probe);
        SDL_RWclose(probe);
        if (!natural) return false;
        svg.native = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
        SDL_FreeSurface(natural);
    }
    svg.height = pixelHeight > 0 ? pixelHeight : static_cast<int>(std::lround(svg.native.y * defaultScale));
    // A very tall, thin picture could round to no width at all, hence the floor of one pixel.
    svg.width = std::max(1, static_cast<int>(std::lround(svg.height * svg.native.x / std::max(1.0f, svg.native.y))));
    return true;
}

}  // namespace

// Looks only at the first "<svg" in the text, and white space must follow it so that a longer tag
// name is not taken for the root. size is written only on success; on false the caller's value is
// untouched.
bool SpriteCache::SvgDeclaredSize(std::string_view text, glm::vec2& size) {
    const size_t open = text.find("<svg");
    if (open == std::string_view::npos || open + 4 >= text.size()) return false;
    const char after = text[open + 4];
    if (after != ' ' && after != '\n' && after != '\t' && after != '\r') return false;
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos) return false;
    const std::string_view tag = text.substr(open, close - open);
    std::string_view w, h;
    glm::vec2 out;
    if (!AttributeValue(tag, "width", w) || !AttributeValue(tag, "height", h)) return false;
    if (!WholePixels(w, out.x) || !WholePixels(h, out.y)) return false;
    size = out;
    return true;
}

SpriteCache::~SpriteCache() {
    for (auto& [key, sprite] : sprites_)
        if (sprite && sprite->texture.value != 0) textures_.Release(sprite->texture);
}

namespace {

// Shared by Load and the static Decode, which differ in the default scale they pass. pixelHeight
// and defaultScale affect SVG alone; other formats keep the size stored in the file.
SDL_Surface* DecodeAt(const std::string& path, int pixelHeight, float defaultScale, glm::vec2& nativeSize) {
    if (!EndsWith(path, ".svg")) {
        SDL_Surface* surface = ToRgba(IMG_Load(path.c_str()));
        if (surface) nativeSize = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        return surface;
    }
    SvgSizes svg;
    if (!ReadSvgSizes(path, pixelHeight, defaultScale, svg)) return nullptr;
    nativeSize = svg.native;
    // The stream reads svg.bytes in place without copying, so the bytes have to live until it is
    // closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.bytes.data(), static_cast<int>(svg.bytes.size()));
    SDL_Surface* sized = IMG_LoadSizedSVG_RW(rw, svg.width, svg.height);
    SDL_RWclose(rw);
    return ToRgba(sized);
}

}  // namespace

SDL_Surface* SpriteCache::Decode(const std::string& path, int pixelHeight, glm::vec2& nativeSize) {
    // Being static, this has no screen scale to consult and uses a fixed two texels per unit.
    return DecodeAt(path, pixelHeight, 2.0f, nativeSize);
}

// A scale of 0.75 gives 1.5 texels per unit; 0.5 and below give 1, and 1 and above give 2. Sprites
// already cached under height 0 keep the size they were rasterised at.
void SpriteCache::SetScreenScale(float canvasScale) { defaultScale_ = std::clamp(2.0f * canvasScale, 1.0f, 2.0f); }

const Sprite* SpriteCache::Load(std::string_view name, int pixelHeight) {
    auto key = std::make_pair(std::string(name), pixelHeight);
    // A stored null is a hit too: a name that failed once returns null again without touching the
    // disk or logging a second time.
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second.get();
    const double started = ThreadCpuMilliseconds();
    ++filesLoaded_;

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
        // Only the sizes, worked out as Decode does.
        SvgSizes svg;
        if (!ReadSvgSizes(file.string(), pixelHeight, defaultScale_, svg)) {
            LogWarning("ui: cannot read ", file.string(), ": ", IMG_GetError());
        } else {
            sprite = std::make_unique<Sprite>();
            sprite->pixelSize = {svg.width, svg.height};
            sprite->nativeSize = svg.native;
            // Transparent pixels: the texture keeps its size should anything ever draw it.
            const std::vector<std::uint8_t> clear(static_cast<size_t>(svg.width) * svg.height * 4, 0);
            sprite->texture = textures_.Create(svg.width, svg.height, clear.data());
        }
    } else {
        glm::vec2 native{0.0f};
        SDL_Surface* surface = DecodeAt(file.string(), pixelHeight, defaultScale_, native);
        if (!surface) {
            LogWarning("ui: cannot read ", file.string(), ": ", IMG_GetError());
        } else {
            sprite = std::make_unique<Sprite>();
            // SDL requires the lock before pixels is read on surfaces that need it; the matching
            // unlock comes after the copy.
            SDL_LockSurface(surface);
            // Rows may be padded: copy them tight.
            std::vector<std::uint8_t> rgba(static_cast<size_t>(surface->w) * surface->h * 4);
            // With a width of 3 a tight row takes 12 bytes; if the pitch is 16, row 1 is read from
            // byte 16 and written at byte 12.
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
    // Taken before the move below empties the unique_ptr. The Sprite itself stays where it is on
    // the heap, so the pointer holds as the map grows.
    const Sprite* result = sprite.get();
    // Failures are stored as well, as null entries.
    sprites_.emplace(std::move(key), std::move(sprite));
    loadMilliseconds_ += ThreadCpuMilliseconds() - started;
    return result;
}

const Sprite* SpriteCache::FromPixels(std::string_view name, int width, int height, const std::uint8_t* rgba) {
    // The height -1 keeps generated art apart from files of the same name loaded at the default
    // height.
    auto key = std::make_pair(std::string(name), -1);
    auto& slot = sprites_[key];
    // Reusing a name replaces its sprite: the old texture is released and the old Sprite
    // destroyed, so pointers from the earlier call must be fetched again.
    if (slot && slot->texture.value != 0) textures_.Release(slot->texture);
    slot = std::make_unique<Sprite>();
    slot->pixelSize = {width, height};
    slot->nativeSize = {static_cast<float>(width), static_cast<float>(height)};
    slot->texture = textures_.Create(width, height, rgba);
    return slot.get();
}

}  // namespace engine
