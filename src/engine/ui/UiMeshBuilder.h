#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/UiDrawList.h"

namespace engine {

// Appends a graphic's triangles to the frame's draw list: takes points in the graphic's
// local units (pivot-relative, y up), maps them to window pixels and merges runs that
// share a texture and a clip into one draw command. Set up by UiSystem per graphic.
class UiMeshBuilder {
public:
    explicit UiMeshBuilder(UiDrawList& list) : list_(list) {}

    // Per graphic: local-to-canvas matrix, window pixels per canvas unit, window height,
    // clip (x, y, w, h in window pixels; w <= 0 none) and the colour everything is multiplied by.
    void Begin(const glm::mat3& toCanvas, float scale, float screenHeight, glm::vec4 clip, glm::vec4 tint) {
        toCanvas_ = toCanvas;
        scale_ = scale;
        screenHeight_ = screenHeight;
        clip_ = clip;
        tint_ = tint;
    }

    // An axis-aligned rectangle in local units with texture coordinates (u0, v0, u1, v1).
    void Quad(TextureId texture, glm::vec2 min, glm::vec2 max, glm::vec4 uv, glm::vec4 color);
    // A convex polygon (triangle fan around the first point); uv per point.
    void Fan(TextureId texture, const glm::vec2* points, const glm::vec2* uvs, int count, glm::vec4 color);

    glm::vec2 ToWindow(glm::vec2 local) const;

private:
    std::uint32_t Vertex(glm::vec2 local, glm::vec2 uv, glm::vec4 color);
    void Command(TextureId texture, std::uint32_t indexCount);

    UiDrawList& list_;
    glm::mat3 toCanvas_{1.0f};
    float scale_ = 1.0f;
    float screenHeight_ = 1080.0f;
    glm::vec4 clip_{0.0f};
    glm::vec4 tint_{1.0f};
};

}  // namespace engine
