/*
 * Ties a scene object's transform to the renderer. Enabling puts the camera in the render world's
 * main view slot, LateUpdate advances the shake by the world's frame time, and WriteView lays the
 * resulting offsets over the plain view that View builds.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

Camera* Camera::Main(const World& world) {
    RenderWorld* rw = RenderWorld::Of(world);
    return rw ? dynamic_cast<Camera*>(rw->MainView()) : nullptr;
}

void Camera::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    shake_.ShakeOnce(magnitude, roughness, fadeInTime, fadeOutTime);
}

CameraView Camera::View() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.referenceAspect = referenceAspect;
    v.nearClip = nearClipPlane;
    v.farClip = farClipPlane;
    if (RenderWorld* rw = RenderWorld::Of(world())) v.viewportSize = rw->viewportSize;
    return v;
}

void Camera::WriteView(CameraView& view) const {
    // View fills in its own viewport size, so the caller's is saved here and put back.
    const glm::vec2 size = view.viewportSize;
    view = View();
    view.viewportSize = size;
    // The offset is turned into the camera's own axes by the unshaken rotation, so this must come
    // before the next line changes it.
    view.position += view.rotation * shake_.PositionOffset();
    view.rotation = view.rotation * Transform::EulerToQuat(shake_.RotationOffset());
}

void Camera::OnEnable() {
    renderWorld_ = RenderWorld::Of(world());
    if (renderWorld_) renderWorld_->SetMainView(this);
}

void Camera::OnDisable() {
    RenderWorld* rw = RenderWorld::Of(world());  // may already be gone at tear-down
    // A camera enabled later may hold the slot by now and must keep it.
    if (rw && rw->MainView() == this) rw->SetMainView(nullptr);
    renderWorld_ = nullptr;
}

void Camera::LateUpdate() { shake_.Update(world().time().deltaTime); }

}  // namespace engine
