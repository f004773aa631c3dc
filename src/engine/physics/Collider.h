#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

// A trigger shape on the ground plane (x/z), placed, turned and sized by its object's
// transform: a circle (radius times the larger of the x/z world scales), an axis-aligned box,
// or a box turned with the object's yaw (size times the x/z world scales). Sizes and the
// centre offset are in the object's local units; the centre is (x, z).
// While enabled on an active object it takes part in the world's trigger pass (TriggerWorld),
// and the behaviours on its object get OnTriggerEnter/Stay/Exit.
class Collider final : public Behaviour {
public:
    enum class Shape : std::uint8_t { Circle, Box, RotatedBox };

    Collider() = default;
    Collider(const Collider& other);

    void SetCircle(float radius, glm::vec2 center = {0.0f, 0.0f});
    void SetBox(glm::vec2 size, glm::vec2 center = {0.0f, 0.0f});
    void SetRotatedBox(glm::vec2 size, glm::vec2 center = {0.0f, 0.0f});

    Shape shape() const { return shape_; }
    float radius() const { return radius_; }
    glm::vec2 size() const { return size_; }
    glm::vec2 center() const { return center_; }

    // The shape where its transform puts it now (for queries outside the trigger pass).
    struct WorldShape {
        Shape shape;
        glm::vec2 center;      // world x, z
        glm::vec2 halfExtents; // boxes
        glm::vec2 axisX;       // boxes: world directions of the local x and z axes
        glm::vec2 axisZ;
        float radius;          // circles
        glm::vec2 min, max;    // bounds
    };
    WorldShape ComputeWorldShape() const;
    static bool Overlap(const WorldShape& a, const WorldShape& b);

    // True while registered with the trigger world (enabled, active, not destroyed).
    bool registered() const { return slot_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class TriggerWorld;
    Shape shape_ = Shape::Circle;
    float radius_ = 0.5f;
    glm::vec2 size_{1.0f, 1.0f};
    glm::vec2 center_{0.0f, 0.0f};
    std::int32_t slot_ = -1;     // index in the trigger world's list
    std::uint32_t serial_ = 0;   // orders pairs; assigned once per collider
};

}  // namespace engine
