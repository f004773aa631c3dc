/*
 * Converts between world points, viewport points and window pixels for one camera pose. World to
 * screen runs through the view and projection matrices; the way back rebuilds the ray from the
 * field of view and the camera's axes, without inverting a matrix. Both ways take their angle from
 * VerticalFieldOfView and their shape from Aspect, so they agree.
 */
#include "engine/render/CameraView.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::vec3 CameraView::Forward() const { return rotation * glm::vec3(0, 0, 1); }
glm::vec3 CameraView::Up() const { return rotation * glm::vec3(0, 1, 0); }
glm::vec3 CameraView::Right() const { return rotation * glm::vec3(1, 0, 0); }

// A viewport without height counts as square, which avoids dividing by zero.
float CameraView::Aspect() const { return viewportSize.y > 0.0f ? viewportSize.x / viewportSize.y : 1.0f; }

float CameraView::VerticalFieldOfView() const {
    const float aspect = Aspect();
    if (referenceAspect <= 0.0f || aspect >= referenceAspect) return fieldOfView;
    // Same horizontal half-angle as the reference: tan(h/2) = tan(v/2) * aspect.
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f) * referenceAspect / aspect;
    // With 50 degrees, a 16:9 reference and a square window, tanHalf is 0.466 * 1.778 = 0.829,
    // which gives about 79.3 degrees.
    return glm::degrees(2.0f * std::atan(tanHalf));
}

glm::mat4 CameraView::View() const { return glm::lookAtLH(position, position + Forward(), Up()); }

glm::mat4 CameraView::Projection() const {
    return glm::perspectiveLH_NO(glm::radians(VerticalFieldOfView()), Aspect(), nearClip, farClip);
}

glm::vec3 CameraView::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    // Taken straight from the positions, so the depth is not touched by the replacement of a tiny
    // w below.
    const float depth = glm::dot(world - position, Forward());
    // w equals the view depth for this projection; a point on the camera plane has no image.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depth};
}

glm::vec3 CameraView::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    // Flips y: a quarter of the way up a 720 pixel window (v.y = 0.25) is pixel row 540.
    return {v.x * viewportSize.x, (1.0f - v.y) * viewportSize.y, v.z};
}

// viewport.z is the depth along Forward, not the length of the slanted line to the point, which
// matches what WorldToViewportPoint returns.
glm::vec3 CameraView::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float tanHalf = std::tan(glm::radians(VerticalFieldOfView()) * 0.5f);
    const float x = (viewport.x * 2.0f - 1.0f) * tanHalf * Aspect();
    const float y = (viewport.y * 2.0f - 1.0f) * tanHalf;
    return position + (Forward() + Right() * x + Up() * y) * viewport.z;
}

Ray CameraView::ScreenPointToRay(const glm::vec2& pixel) const {
    // The depth of 1 is arbitrary: any positive depth gives the same direction once normalised.
    const glm::vec3 viewport(pixel.x / viewportSize.x, 1.0f - pixel.y / viewportSize.y, 1.0f);
    Ray ray;
    ray.origin = position;
    ray.direction = glm::normalize(ViewportToWorldPoint(viewport) - position);
    return ray;
}

std::optional<glm::vec3> CameraView::ScreenToPlanePoint(const glm::vec2& pixel, float planeY) const {
    const Ray ray = ScreenPointToRay(pixel);
    if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
    // From a height of 10 with direction.y = -0.5, the plane y = 0 is reached at t = 20. A
    // negative t means the plane lies behind the ray's start.
    const float t = (planeY - ray.origin.y) / ray.direction.y;
    if (t < 0.0f) return std::nullopt;
    return ray.origin + ray.direction * t;
}

}  // namespace engine
