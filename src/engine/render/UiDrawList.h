#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A texture known to the active renderer. 0 is the built-in 1x1 white texture, so
// untextured shapes need no texture of their own.
struct TextureId {
    std::uint32_t value = 0;
    friend bool operator==(TextureId a, TextureId b) { return a.value == b.value; }
};

// One UI vertex in window pixels (origin top-left, y down), premultiplied-free RGBA colour.
struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// A run of indexed triangles drawn with one texture and one clip rectangle.
struct UiDrawCommand {
    TextureId texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Scissor rectangle in window pixels (x, y, width, height); width <= 0 means no clip.
    glm::vec4 clip{0.0f, 0.0f, 0.0f, 0.0f};
};

// Everything the UI wants drawn this frame, in painter's order. The UI toolkit fills it;
// the renderer draws it after the 3D pass. Cleared, not freed, between frames, so a
// steady frame allocates nothing.
struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// Where CPU images become textures. The GL renderer uploads them; the null renderer only
// hands out ids, so UI code runs the same headless.
class TextureStore {
public:
    virtual ~TextureStore() = default;
    // rgba: width * height * 4 bytes, rows top to bottom, straight (not premultiplied) alpha.
    virtual TextureId Create(int width, int height, const std::uint8_t* rgba) = 0;
    // A texture of one byte a texel (width * height bytes), sampled as white with that byte as
    // alpha: text is drawn white and tinted by the vertex colour, so its pixels need only
    // coverage, a quarter of the memory of RGBA (the software rasteriser keeps textures in
    // process memory).
    virtual TextureId CreateCoverage(int width, int height, const std::uint8_t* coverage) = 0;
    // Replaces the pixels of an existing texture of the same size, given in the texture's own
    // layout (four bytes a texel, or one for a coverage texture); so does UpdateRegion.
    virtual void Update(TextureId id, int width, int height, const std::uint8_t* pixels) = 0;
    // Replaces the pixels of a width x height rectangle at (x, y) of an existing texture
    // (pixels: that rectangle's rows, top to bottom); a rectangle outside the texture is ignored.
    virtual void UpdateRegion(TextureId id, int x, int y, int width, int height, const std::uint8_t* pixels) = 0;
    virtual void Release(TextureId id) = 0;
};

}  // namespace engine
