#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

// The maths of a perspective camera. The world is left-handed with y up: a camera with
// identity rotation looks along +z with +x to its right. Window pixels have their origin
// at the top-left corner with y down (as pointer events and the UI draw list); viewport
// points run 0..1 from the bottom-left corner.
class CameraView {
public:
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees, at referenceAspect
    // The aspect (width / height) the view is framed for; 0 keeps the vertical field of view
    // at every aspect. A narrower (taller) view widens its vertical angle so that it still
    // shows the reference's whole width; a wider one shows more at the sides.
    float referenceAspect = 0.0f;
    float nearClip = 0.3f;
    float farClip = 500.0f;
    glm::vec2 viewportSize{1280.0f, 720.0f};  // window pixels

    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;
    float Aspect() const;
    // The vertical field of view drawn at the current aspect, degrees.
    float VerticalFieldOfView() const;
    glm::mat4 View() const;
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const { return Projection() * View(); }

    // x, y in 0..1 from the bottom-left corner; z is the distance in front of the camera
    // (negative behind it).
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // Window pixels (top-left origin); z as above.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    // The ray from the camera through a window pixel.
    Ray ScreenPointToRay(const glm::vec2& pixel) const;
    // Where that ray meets the horizontal plane y = planeY; nothing when it runs parallel
    // to the plane or away from it.
    std::optional<glm::vec3> ScreenToPlanePoint(const glm::vec2& pixel, float planeY = 0.0f) const;
};

}  // namespace engine
