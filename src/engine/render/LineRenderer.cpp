/*
 * Adds itself to the world's render world while enabled and draws either its own path or a bolt
 * between that path's ends. LateUpdate hands the ends to the bolt and advances it; Submit only
 * reads the bolt's points, so it shows the shape left by the last LateUpdate.
 */
#include "engine/render/LineRenderer.h"

#include <glm/common.hpp>

#include "engine/render/RenderWorld.h"
#include "engine/scene/World.h"

namespace engine {

// The render world pointer stays null and boltPath_ empty in the copy: OnEnable sets the first,
// Submit refills the second.
LineRenderer::LineRenderer(const LineRenderer& other)
    : Behaviour(other), RenderSource(other), lightning(other.lightning), path_(other.path_), bolt_(other.bolt_) {}

void LineRenderer::OnEnable() {
    renderWorld_ = RenderWorld::Of(world());
    if (renderWorld_) renderWorld_->Add(*this);
}

void LineRenderer::OnDisable() {
    // Looked up again: the render world may already be gone when the scene is torn down.
    if (RenderWorld* rw = RenderWorld::Of(world())) rw->Remove(*this);
    renderWorld_ = nullptr;
}

void LineRenderer::LateUpdate() {
    if (!lightning || path_.PointCount() < 2) return;
    bolt_.SetEnds(path_.Points().front(), path_.Points().back());
    bolt_.Update(world().time().deltaTime);
}

void LineRenderer::Submit(RenderQueue& queue) {
    if (!lightning) {
        path_.Submit(queue);
        return;
    }
    if (path_.PointCount() < 2) return;
    const auto& pts = bolt_.Points();
    boltPath_.startWidth = path_.startWidth;
    boltPath_.endWidth = path_.endWidth;
    boltPath_.startColor = path_.startColor;
    boltPath_.endColor = path_.endColor;
    boltPath_.texture = path_.texture;
    boltPath_.blend = path_.blend;
    boltPath_.SetPositions(pts.data(), static_cast<int>(pts.size()));
    // A wide faint glow under the bright core.
    boltPath_.startWidth = path_.startWidth * 3.5f;
    boltPath_.endWidth = path_.endWidth * 3.5f;
    boltPath_.startColor.a *= 0.35f;
    boltPath_.endColor.a *= 0.35f;
    boltPath_.Submit(queue);
    boltPath_.startWidth = path_.startWidth;
    boltPath_.endWidth = path_.endWidth;
    // Starts again from the path's colour, as the glow pass has scaled boltPath_'s alpha. The mix
    // lifts alpha as well: 0.5 becomes 0.8.
    boltPath_.startColor = glm::mix(path_.startColor, glm::vec4(1.0f), 0.6f);
    boltPath_.endColor = glm::mix(path_.endColor, glm::vec4(1.0f), 0.6f);
    boltPath_.Submit(queue);
}

}  // namespace engine
