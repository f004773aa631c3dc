#pragma once

#include <glm/vec4.hpp>
#include <optional>

#include "engine/render/CameraShake.h"
#include "engine/render/CameraView.h"
#include "engine/render/RenderSource.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RenderWorld;

// The camera component: a perspective view from its object's transform (looking along the
// transform's forward). The last camera enabled is the render world's main camera.
// Conversions use the current viewport size and ignore the shake.
class Camera : public Behaviour, public ViewSource {
public:
    float fieldOfView = 50.0f;  // vertical, degrees, at referenceAspect
    // Views taller than this keep its horizontal field of view (see CameraView): a portrait
    // window still shows everything a 16:9 one does across.
    float referenceAspect = 16.0f / 9.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 300.0f;

    // The main camera of the object's world, or nullptr.
    static Camera* Main(const World& world);

    // Adds a shake: magnitude (degrees of wobble and, scaled down, world units), roughness
    // (speed of the wobble), fade-in and fade-out in seconds of game time.
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    CameraShake& Shake() { return shake_; }

    // The view from the transform, without shake.
    CameraView View() const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const { return View().WorldToViewportPoint(world); }
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return View().WorldToScreenPoint(world); }
    Ray ScreenPointToRay(const glm::vec2& pixel) const { return View().ScreenPointToRay(pixel); }
    std::optional<glm::vec3> ScreenToPlanePoint(const glm::vec2& pixel, float planeY = 0.0f) const {
        return View().ScreenToPlanePoint(pixel, planeY);
    }

    // Called by the render world when it builds a frame: the view with the shake applied.
    void WriteView(CameraView& view) const override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RenderWorld* renderWorld_ = nullptr;
    CameraShake shake_;
};

}  // namespace engine
