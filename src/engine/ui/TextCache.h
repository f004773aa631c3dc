#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/UiDrawList.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

// Rasterised strings as textures, shared by every Text showing the same string in the
// same style. A Text holds one entry while it shows it; when its string changes only that
// string is rasterised again. Entries no Text holds are kept (up to a budget, least
// recently used dropped first), so a value that flips back and forth costs nothing.
class TextCache {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    struct Entry {
        TextureId texture;
        int width = 0;   // pixels
        int height = 0;  // pixels
        int lineCount = 0;
        int refs = 0;
        std::uint64_t lastUse = 0;
        std::string key;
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
    size_t size() const { return index_.size(); }

private:
    void BuildKey(std::string_view text, const TextStyle& style);
    void Trim();

    TextRasterizer& rasterizer_;
    TextureStore& textures_;
    int idleBudget_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeSlots_;
    std::unordered_map<std::string, std::uint32_t> index_;
    std::string key_;
    TextImage image_;
    std::uint64_t clock_ = 0;
    std::uint64_t rasterizations_ = 0;
    int idle_ = 0;
};

}  // namespace engine
