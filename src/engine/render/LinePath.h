/*
 * Keeps the points of a polyline together with the look of its two ends, and expands both into
 * per-point widths and colours when submitted.
 */
#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class RenderQueue;

// A camera-facing polyline through world points; drawn only with two or more points.
class LinePath {
public:
    float startWidth = 0.1f, endWidth = 0.1f;
    glm::vec4 startColor{1.0f}, endColor{1.0f};
    TextureId texture;
    Material::Blend blend = Material::Blend::Additive;

    void SetPositions(const glm::vec3* points, int count);
    void SetPosition(int index, const glm::vec3& point);
    void SetPointCount(int count);
    int PointCount() const { return static_cast<int>(points_.size()); }
    const std::vector<glm::vec3>& Points() const { return points_; }
    bool IsDrawn() const { return points_.size() >= 2; }

    void Submit(RenderQueue& queue);

private:
    std::vector<glm::vec3> points_;
    // Scratch for Submit, resized and refilled from the start and end values on each drawn call;
    // as members they keep their capacity between frames.
    std::vector<float> widths_;
    std::vector<glm::vec4> colors_;
};

}  // namespace engine
