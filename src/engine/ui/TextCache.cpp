#include "engine/ui/TextCache.h"

#include <cmath>
#include <cstring>

namespace engine {

TextCache::TextCache(TextRasterizer& rasterizer, TextureStore& textures, int idleBudget)
    : rasterizer_(rasterizer), textures_(textures), idleBudget_(idleBudget) {
    entries_.reserve(64);
    key_.reserve(128);
}

TextCache::~TextCache() {
    for (const auto& [key, handle] : index_)
        if (entries_[handle].texture.value != 0) textures_.Release(entries_[handle].texture);
}

void TextCache::BuildKey(std::string_view text, const TextStyle& style) {
    // The style's fields packed ahead of the text; text bytes cannot be confused with
    // them because the style part has a fixed length.
    const std::int32_t fields[] = {static_cast<std::int32_t>(style.font.script), style.font.bold ? 1 : 0,
                                   style.pixelSize, style.wrapWidth, static_cast<std::int32_t>(style.align),
                                   static_cast<std::int32_t>(std::lround(style.lineSpacing * 1000.0f))};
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
    if (!rasterizer_.Render(text, style, image_)) return kNone;
    ++rasterizations_;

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
    e.texture = image_.width > 0 ? textures_.Create(image_.width, image_.height, image_.rgba.data()) : TextureId{};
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
            if (e.refs == 0 && !e.key.empty() && (oldest == kNone || e.lastUse < entries_[oldest].lastUse)) oldest = i;
        }
        if (oldest == kNone) break;
        Entry& e = entries_[oldest];
        if (e.texture.value != 0) textures_.Release(e.texture);
        index_.erase(e.key);
        e = Entry{};
        freeSlots_.push_back(oldest);
        --idle_;
    }
}

}  // namespace engine
