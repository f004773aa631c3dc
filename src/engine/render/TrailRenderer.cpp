#include "engine/render/TrailRenderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Behaviour(other), RenderSource(other), path_(other.path_.Settings()) {
    if (!other.path_.IsVisible()) path_.Hide();
}

void TrailRenderer::OnEnable() {
    renderWorld_ = RenderWorld::Of(world());
    if (renderWorld_) renderWorld_->Add(*this);
    // Re-enabled somewhere else (a pool): do not draw a streak from the old place.
    path_.Clear();
}

void TrailRenderer::OnDisable() {
    // Looked up again: the render world may already be gone when the scene is torn down.
    if (RenderWorld* rw = RenderWorld::Of(world())) rw->Remove(*this);
    renderWorld_ = nullptr;
}

void TrailRenderer::LateUpdate() {
    // A trail is only ever seen: in a world nobody draws it records nothing, for good.
    if (renderWorld_ && !renderWorld_->drawn) {
        SetLateUpdating(false);
        return;
    }
    path_.Update(world().time().deltaTime, transform().position());
}

}  // namespace engine
