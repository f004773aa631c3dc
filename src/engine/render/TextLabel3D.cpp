/*
 * Lays out a string as camera-facing glyph quads in the queue's overlay. While enabled, the label
 * is registered with its scene's render world, which calls Submit as it builds each frame. Submit
 * decodes the UTF-8 text twice, once to measure and once to place, working in atlas pixels and
 * scaling to world units at the end.
 */
#include "engine/render/TextLabel3D.h"

#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Decodes one UTF-8 code point at `i` and advances it; malformed bytes read as U+FFFD.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    // The lead byte tells how many continuation bytes follow; -1 marks a stray continuation byte.
    // For C3 A9, extra is 1, the mask 0x1F leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return U'\uFFFD';
    char32_t c = b & (0x3F >> extra);
    while (extra-- > 0) {
        // The byte that breaks the sequence is not consumed, so the next call starts on it.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return U'\uFFFD';
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

}  // namespace

TextLabel3D::TextLabel3D(const TextLabel3D& other)
    : Behaviour(other), RenderSource(other), color(other.color), text_(other.text_) {}

void TextLabel3D::OnEnable() {
    renderWorld_ = RenderWorld::Of(world());
    if (renderWorld_) renderWorld_->Add(*this);
}

void TextLabel3D::OnDisable() {
    // Looked up again: the render world may already be gone when the scene is torn down.
    if (RenderWorld* rw = RenderWorld::Of(world())) rw->Remove(*this);
    renderWorld_ = nullptr;
}

void TextLabel3D::Submit(RenderQueue& queue) {
    GlyphAtlas* atlas = renderWorld_ ? renderWorld_->Glyphs() : nullptr;
    if (!atlas || text_.empty()) return;
    const Transform& t = transform();
    const float height = t.lossyScale().y * kUnitsPerScale;
    if (height <= 0.0f) return;
    const float unitsPerPixel = height / static_cast<float>(atlas->PixelHeight());
    // Two passes over the few characters: measure, then place them centred.
    float width = 0.0f;
    for (std::size_t i = 0; i < text_.size();)
        if (const GlyphAtlas::Glyph* g = atlas->Find(NextCodePoint(text_, i))) width += g->advance;
    const glm::vec3 right = queue.camera.Right();
    const glm::vec3 centre = t.position();
    // Advances of 10 and 20 give a width of 30: the pen starts at -15 and the quads centre on -10
    // and 5.
    float pen = -width * 0.5f;
    queue.BeginOverlayLabel(atlas->Texture(), centre);
    for (std::size_t i = 0; i < text_.size();) {
        const GlyphAtlas::Glyph* g = atlas->Find(NextCodePoint(text_, i));
        if (!g) continue;
        // A glyph without width draws no quad but still moves the pen.
        if (g->width > 0.0f) {
            const glm::vec3 at = centre + right * ((pen + g->advance * 0.5f) * unitsPerPixel);
            queue.AddOverlayQuad(at, glm::vec2(g->width, g->height) * unitsPerPixel, color, g->uvMin, g->uvMax);
        }
        pen += g->advance;
    }
}

}  // namespace engine
