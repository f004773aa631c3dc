#pragma once

#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class RenderQueue;

struct TrailSettings {
    float time = 0.5f;               // seconds a point lives
    float minVertexDistance = 0.1f;  // a new point only after moving this far
    float startWidth = 0.3f, endWidth = 0.0f;
    glm::vec4 startColor{1.0f}, endColor{1.0f, 1.0f, 1.0f, 0.0f};
    int maxPoints = 64;
    TextureId texture;
    Material::Blend blend = Material::Blend::Additive;
};

// A ribbon left behind a moving point: points age and vanish after `time`; the head is
// always the current position. Hidden trails record nothing and draw nothing.
class TrailPath {
public:
    explicit TrailPath(TrailSettings settings = {});
    const TrailSettings& Settings() const { return settings_; }
    void Configure(const TrailSettings& settings);

    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    bool IsVisible() const { return visible_; }
    // Forgets every point (after a jump, so the ribbon does not stretch across it).
    void Clear();

    void Update(float dt, const glm::vec3& head);
    void Submit(RenderQueue& queue);
    int PointCount() const { return static_cast<int>(points_.size()); }

private:
    struct Point {
        glm::vec3 position;
        float age;
    };
    TrailSettings settings_;
    std::vector<Point> points_;  // oldest first
    glm::vec3 head_{0.0f};
    bool hasHead_ = false;
    bool visible_ = true;
    // Scratch for Submit, kept to avoid allocating per frame.
    std::vector<glm::vec3> scratchPoints_;
    std::vector<float> scratchWidths_;
    std::vector<glm::vec4> scratchColors_;
};

}  // namespace engine
