/*
 * Hands out shared, reference-counted rasterisations of strings. Acquire packs style and text into
 * key_, looks it up in index_, and on a miss renders into image_ and stores the pixels in an atlas
 * slot or, failing that, in a texture of the entry's own. Release only counts down; an entry
 * without references stays in index_ until Trim drops it. A handle is a position in entries_, so
 * it survives the vector growing, while a reference to an entry does not.
 */
#include "engine/ui/TextCache.h"

#include <cmath>
#include <cstring>

#include "engine/runtime/CpuClock.h"

namespace engine {

TextCache::TextCache(TextRasterizer& rasterizer, TextureStore& textures, int idleBudget)
    : rasterizer_(rasterizer), textures_(textures), idleBudget_(idleBudget) {
    entries_.reserve(64);
    key_.reserve(128);
}

TextCache::~TextCache() {
    // Entries in the atlas hold the id of a shared page, released once below, so here just the
    // entries with their own texture release it.
    for (const auto& [key, handle] : index_)
        if (entries_[handle].page < 0 && entries_[handle].texture.value != 0) textures_.Release(entries_[handle].texture);
    for (const Page& page : pages_) textures_.Release(page.texture);
}

bool TextCache::PlaceInAtlas(Entry& e) {
    const int w = image_.width + 2, h = image_.height + 2;  // a clear pixel around each string
    if (w > kMaxSlotWidth || h > kMaxSlotHeight) return false;
    int wi = 0;
    while ((32 << wi) < w) ++wi;
    // Rounds up to the slot size. A 100x20 image needs 102x22 with its border, which gives wi 2
    // and hi 1: a 128x32 slot of class 2 * 8 + 1 = 17.
    const int hi = (h + 15) / 16 - 1;
    const int slotW = 32 << wi, slotH = 16 * (hi + 1);
    const int cls = wi * kHeightClasses + hi;
    std::vector<Slot>& free = freeAtlasSlots_[cls];
    if (free.empty()) {
        // A new shelf of this class across a page with room left, or a new page.
        int page = -1;
        for (int p = 0; p < static_cast<int>(pages_.size()) && page < 0; ++p)
            if (pages_[p].shelfTop + slotH <= kPageSize) page = p;
        if (page < 0) {
            // e is still untouched here, so Acquire can fall back to a texture of its own.
            if (static_cast<int>(pages_.size()) >= kMaxPages) return false;
            const std::vector<std::uint8_t> clear(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
            pages_.push_back({textures_.CreateCoverage(kPageSize, kPageSize, clear.data()), 0});
            page = static_cast<int>(pages_.size()) - 1;
        }
        const int y = pages_[page].shelfTop;
        pages_[page].shelfTop += slotH;
        // Pushed right to left, so that pop_back hands out the slot at x 0 first.
        for (int x = kPageSize - slotW; x >= 0; x -= slotW) free.push_back({page, x, y});
    }
    const Slot slot = free.back();
    free.pop_back();
    // The whole slot is written, so nothing of a string that used it before is left.
    slotPixels_.assign(static_cast<std::size_t>(slotW) * slotH, 0);
    for (int row = 0; row < image_.height; ++row)
        std::memcpy(&slotPixels_[static_cast<std::size_t>(row + 1) * slotW + 1],
                    &image_.coverage[static_cast<std::size_t>(row) * image_.width],
                    static_cast<std::size_t>(image_.width));
    textures_.UpdateRegion(pages_[slot.page].texture, slot.x, slot.y, slotW, slotH, slotPixels_.data());
    e.texture = pages_[slot.page].texture;
    e.page = slot.page;
    e.slotClass = cls;
    e.slotX = slot.x;
    e.slotY = slot.y;
    const float size = static_cast<float>(kPageSize);
    // The coordinates leave out the clear border: an image 100 wide in a slot at x 128 spans
    // 129/1024 to 229/1024.
    e.uv = {static_cast<float>(slot.x + 1) / size, static_cast<float>(slot.y + 1) / size,
            static_cast<float>(slot.x + 1 + image_.width) / size, static_cast<float>(slot.y + 1 + image_.height) / size};
    return true;
}

// The slot returns to its own size class; shelfTop does not go back, so a shelf keeps its class
// for good.
void TextCache::FreeSlot(const Entry& e) {
    if (e.page >= 0) freeAtlasSlots_[e.slotClass].push_back({e.page, e.slotX, e.slotY});
}

void TextCache::BuildKey(std::string_view text, const TextStyle& style) {
    // The style's fields packed ahead of the text; text bytes cannot be confused with
    // them because the style part has a fixed length.
    const std::int32_t fields[] = {static_cast<std::int32_t>(style.font.script), style.font.bold ? 1 : 0,
                                   style.pixelSize, style.wrapWidth, static_cast<std::int32_t>(style.align),
                                   static_cast<std::int32_t>(std::lround(style.lineSpacing * 1000.0f))};
    // The six fields take 24 bytes, so a key is not empty even for an empty string, and Trim can
    // tell unused entries by their empty key.
    key_.assign(reinterpret_cast<const char*>(fields), sizeof fields);
    key_.append(text.data(), text.size());
}

std::uint32_t TextCache::Acquire(std::string_view text, const TextStyle& style) {
    BuildKey(text, style);
    ++clock_;
    if (auto it = index_.find(key_); it != index_.end()) {
        Entry& e = entries_[it->second];
        if (e.refs++ == 0) --idle_;
        e.lastUse = clock_;
        return it->second;
    }
    const double started = ThreadCpuMilliseconds();
    if (!rasterizer_.Render(text, style, image_)) return kNone;
    ++rasterizations_;
    rasterMilliseconds_ += ThreadCpuMilliseconds() - started;

    std::uint32_t handle;
    if (!freeSlots_.empty()) {
        handle = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        handle = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[handle];
    e.width = image_.width;
    e.height = image_.height;
    e.lineCount = image_.lineCount;
    e.page = -1;
    e.uv = {0.0f, 0.0f, 1.0f, 1.0f};
    e.texture = TextureId{};
    if (image_.width > 0 && image_.height > 0 && !PlaceInAtlas(e))
        e.texture = textures_.CreateCoverage(image_.width, image_.height, image_.coverage.data());
    e.refs = 1;
    e.lastUse = clock_;
    e.key = key_;
    index_.emplace(key_, handle);
    return handle;
}

void TextCache::Release(std::uint32_t handle) {
    if (handle == kNone || handle >= entries_.size()) return;
    Entry& e = entries_[handle];
    if (e.refs <= 0) return;
    if (--e.refs == 0) {
        ++idle_;
        if (idle_ > idleBudget_) Trim();
    }
}

void TextCache::Trim() {
    // Drop the oldest idle quarter at once, so a counter that changes every frame pays
    // for this scan rarely.
    const int target = idleBudget_ * 3 / 4;
    while (idle_ > target) {
        std::uint32_t oldest = kNone;
        for (std::uint32_t i = 0; i < entries_.size(); ++i) {
            const Entry& e = entries_[i];
            // lastUse is the time of the last Acquire, not of the Release, so a string held for
            // long can go first.
            if (e.refs == 0 && !e.key.empty() && (oldest == kNone || e.lastUse < entries_[oldest].lastUse)) oldest = i;
        }
        if (oldest == kNone) break;
        Entry& e = entries_[oldest];
        if (e.page >= 0)
            FreeSlot(e);
        else if (e.texture.value != 0)
            textures_.Release(e.texture);
        // Must come before the reset below, which clears the key.
        index_.erase(e.key);
        e = Entry{};
        freeSlots_.push_back(oldest);
        --idle_;
    }
}

}  // namespace engine
