/*
 * Feeds a light component into the frame. Enabling puts it in the render world's light source
 * slot, and Submit copies its fields and its object's current rotation into the queue.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

void Light::OnEnable() {
    renderWorld_ = RenderWorld::Of(world());
    if (renderWorld_) renderWorld_->SetLightSource(this);
}

void Light::OnDisable() {
    RenderWorld* rw = RenderWorld::Of(world());  // may already be gone at tear-down
    // Leaves the slot alone if another light has taken it.
    if (rw && rw->LightSource() == this) rw->SetLightSource(nullptr);
    renderWorld_ = nullptr;
}

void Light::Submit(RenderQueue& queue) {
    DirectionalLight& l = queue.light;
    l.color = color;
    l.intensity = intensity;
    l.rotation = transform().rotation();
    l.shadowStrength = shadowStrength;
    l.ambientColor = ambientColor;
    // The render world gets the same values as the queue.
    if (renderWorld_) renderWorld_->light = l;
}

}  // namespace engine
