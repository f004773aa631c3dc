/*
 * Packs character images into one texture, row by row from the top left. Find looks a code point
 * up in the list of known entries; on a miss it has the text source rasterise it into a shared
 * scratch buffer, uploads that at the pen position and moves the pen on. Entries are never
 * removed, so space once used stays used.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <string>

#include "engine/io/Log.h"
#include "engine/render/LabelTextSource.h"

namespace engine {
namespace {

// Encodes one code point as one to four UTF-8 bytes, since the text source takes a string. U+00E9
// becomes 0xC3 0xA9.
std::string Utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

}  // namespace

GlyphAtlas::GlyphAtlas(TextureStore& textures, LabelTextSource& text, int pixelHeight)
    : textures_(textures), text_(text), pixelHeight_(pixelHeight) {
    glyphs_.reserve(128);
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    texture_ = textures_.Create(kWidth, kHeight, clear.data());
}

GlyphAtlas::~GlyphAtlas() { textures_.Release(texture_); }

// The result points into glyphs_, so it is valid until a later Find adds an entry and the vector
// has to grow.
const GlyphAtlas::Glyph* GlyphAtlas::Find(char32_t codePoint) {
    for (const Entry& e : glyphs_)
        if (e.codePoint == codePoint) return e.drawable ? &e.glyph : nullptr;
    // Starts as not drawable and is stored even on failure, so a character that failed is not
    // rasterised again.
    Entry entry{codePoint, false, {}};
    int w = 0, h = 0;
    const int pad = text_.Padding();
    if (codePoint == U' ') {
        entry.drawable = true;
        // A space takes no room in the texture and just moves the pen: 12 pixels at a height of
        // 40.
        entry.glyph.advance = static_cast<float>(pixelHeight_) * 0.3f;
    } else if (text_.Rasterise(Utf8(codePoint), pixelHeight_, scratch_, w, h) && w > 0 && h > 0) {
        // When the row is full, the pen goes back to the left edge, one pixel below the tallest
        // image of that row.
        if (penX_ + w + 1 > kWidth) {
            penX_ = 1;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        // Catches an image too wide for even an empty row, or one that would pass the bottom edge.
        if (w + 2 > kWidth || penY_ + h + 1 > kHeight) {
            if (!warnedFull_) LogWarning("3D label glyph atlas is full; some characters will be missing");
            warnedFull_ = true;
        } else {
            textures_.UpdateRegion(texture_, penX_, penY_, w, h, scratch_.data());
            entry.drawable = true;
            entry.glyph.uvMin = {static_cast<float>(penX_) / kWidth, static_cast<float>(penY_) / kHeight};
            entry.glyph.uvMax = {static_cast<float>(penX_ + w) / kWidth, static_cast<float>(penY_ + h) / kHeight};
            entry.glyph.width = static_cast<float>(w);
            entry.glyph.height = static_cast<float>(h);
            // The padding on both sides is left out: an image 30 wide with padding 3 advances 24,
            // so neighbouring outlines overlap.
            entry.glyph.advance = static_cast<float>(std::max(w - 2 * pad, 1));
            penX_ += w + 1;
            rowHeight_ = std::max(rowHeight_, h);
        }
    }
    glyphs_.push_back(entry);
    return glyphs_.back().drawable ? &glyphs_.back().glyph : nullptr;
}

}  // namespace engine
