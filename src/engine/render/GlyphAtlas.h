#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/UiDrawList.h"

namespace engine {

class LabelTextSource;

// The characters of 3D labels, each rasterised once into one shared texture, so a label
// whose number changes every hit costs no rasterising and all labels draw in one call.
// Characters are set one by one (no kerning or shaping across them): fine for numbers and
// short Latin words, which is what labels show.
class GlyphAtlas {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 512;

    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        float width = 0.0f, height = 0.0f;  // image size in pixels (0 for blanks)
        float advance = 0.0f;               // pen movement in pixels
    };

    // Both must outlive the atlas; pixelHeight is the rasterising size.
    GlyphAtlas(TextureStore& textures, LabelTextSource& text, int pixelHeight);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of a code point, rasterised and uploaded into its place on first use (the
    // atlas keeps no copy of its pixels); null when it cannot be drawn or the atlas is full
    // (logged once).
    const Glyph* Find(char32_t codePoint);

    TextureId Texture() const { return texture_; }
    int PixelHeight() const { return pixelHeight_; }
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

private:
    struct Entry {
        char32_t codePoint;
        bool drawable;
        Glyph glyph;
    };

    TextureStore& textures_;
    LabelTextSource& text_;
    int pixelHeight_;
    TextureId texture_;
    std::vector<std::uint8_t> scratch_;
    std::vector<Entry> glyphs_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    bool warnedFull_ = false;
};

}  // namespace engine
