#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/UiDrawList.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

// Rasterised strings, shared by every Text showing the same string in the same style. A Text
// holds one entry while it shows it; when its string changes only that string is rasterised
// again. Entries no Text holds are kept (up to a budget, least recently used dropped first), so
// a value that flips back and forth costs nothing.
//
// Strings up to kMaxSlotWidth x kMaxSlotHeight pixels share atlas pages (kPageSize square
// textures) in fixed-size slots, so the labels of a screen draw with one texture and merge into
// few draw commands; a dropped entry's slot is reused by the next string of its size class.
// Larger strings (paragraphs) get a texture of their own. Every texture is a coverage one (one
// byte a texel): the strings are drawn white and tinted by the vertex colour.
class TextCache {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxSlotWidth = 512;
    static constexpr int kMaxSlotHeight = 128;
    static constexpr int kMaxPages = 4;

    struct Entry {
        TextureId texture;  // an atlas page or the entry's own texture
        glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 of the string in the texture
        int width = 0;   // pixels
        int height = 0;  // pixels
        int lineCount = 0;
        int refs = 0;
        std::uint64_t lastUse = 0;
        std::string key;
        int page = -1;  // atlas page, -1: own texture
        int slotClass = -1;
        int slotX = 0, slotY = 0;
    };

    TextCache(TextRasterizer& rasterizer, TextureStore& textures, int idleBudget = 256);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Returns the entry for this string and style, rasterising it on a miss, and takes a
    // reference. Returns kNone when the font is missing.
    std::uint32_t Acquire(std::string_view text, const TextStyle& style);
    void Release(std::uint32_t handle);
    const Entry& Get(std::uint32_t handle) const { return entries_[handle]; }

    // How many strings were rasterised so far (diagnostics and tests).
    std::uint64_t rasterizations() const { return rasterizations_; }
    // Main-thread CPU time of those rasterisations.
    double rasterMilliseconds() const { return rasterMilliseconds_; }
    size_t size() const { return index_.size(); }
    int PageCount() const { return static_cast<int>(pages_.size()); }

private:
    // Slot size classes: widths 32 << i, heights 16 * (j + 1).
    static constexpr int kWidthClasses = 5;    // 32 .. 512
    static constexpr int kHeightClasses = 8;   // 16 .. 128
    struct Slot {
        int page, x, y;
    };
    struct Page {
        TextureId texture;
        int shelfTop = 0;  // rows above this are given to shelves
    };

    void BuildKey(std::string_view text, const TextStyle& style);
    void Trim();
    // Places image_ into an atlas slot of `e`; false when it is too big or the pages are full.
    bool PlaceInAtlas(Entry& e);
    void FreeSlot(const Entry& e);

    TextRasterizer& rasterizer_;
    TextureStore& textures_;
    int idleBudget_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeSlots_;
    std::unordered_map<std::string, std::uint32_t> index_;
    std::string key_;
    TextImage image_;
    std::vector<std::uint8_t> slotPixels_;
    std::vector<Page> pages_;
    std::array<std::vector<Slot>, kWidthClasses * kHeightClasses> freeAtlasSlots_;
    std::uint64_t clock_ = 0;
    std::uint64_t rasterizations_ = 0;
    double rasterMilliseconds_ = 0.0;
    int idle_ = 0;
};

}  // namespace engine
