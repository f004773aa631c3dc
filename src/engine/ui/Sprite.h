#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/UiDrawList.h"

namespace engine {

// An image the UI can draw: a texture (or part of one) and the size it was authored at.
// Owned by the SpriteCache that loaded it; Images keep plain pointers.
struct Sprite {
    TextureId texture;
    glm::ivec2 pixelSize{0};        // size of the rasterised image
    glm::vec2 nativeSize{0.0f};     // authored size in canvas units (the SVG's or PNG's own size)
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 within the texture
};

}  // namespace engine
