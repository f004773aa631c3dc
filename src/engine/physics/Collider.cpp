/*
 * Turns a collider's local circle or box into a flat shape on the world x/z plane and decides
 * whether two such shapes overlap. The shape is worked out from the transform on each call, so a
 * moved or resized collider needs no new registration. In the 2D vectors here, y holds world z.
 * Enabling and disabling pass the collider to the trigger world, which does the pairing.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/physics/TriggerWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

// Slot and serial keep their defaults, so the copy starts unregistered. A copied slot would make
// TriggerWorld::Add return early and the copy would never enter its list.
Collider::Collider(const Collider& other)
    : Behaviour(other), shape_(other.shape_), radius_(other.radius_), size_(other.size_), center_(other.center_) {}

void Collider::SetCircle(float radius, glm::vec2 center) {
    shape_ = Shape::Circle;
    radius_ = radius;
    center_ = center;
}

void Collider::SetBox(glm::vec2 size, glm::vec2 center) {
    shape_ = Shape::Box;
    size_ = size;
    center_ = center;
}

void Collider::SetRotatedBox(glm::vec2 size, glm::vec2 center) {
    shape_ = Shape::RotatedBox;
    size_ = size;
    center_ = center;
}

Collider::WorldShape Collider::ComputeWorldShape() const {
    const glm::mat4& m = gameObject().transform().localToWorldMatrix();
    const glm::vec3 cx(m[0]), cz(m[2]);
    WorldShape w{};
    w.shape = shape_;
    // The centre offset through the matrix, only the x/z rows (no full matrix product).
    w.center = {m[3].x + m[0].x * center_.x + m[2].x * center_.y, m[3].z + m[0].z * center_.x + m[2].z * center_.y};
    const float sx = glm::length(cx), sz = glm::length(cz);
    switch (shape_) {
        case Shape::Circle: {
            // Radius 0.5 with scales 2 and 3 gives 1.5.
            w.radius = radius_ * std::max(sx, sz);
            w.min = w.center - glm::vec2(w.radius);
            w.max = w.center + glm::vec2(w.radius);
            break;
        }
        case Shape::Box: {
            w.halfExtents = 0.5f * glm::vec2(size_.x * sx, size_.y * sz);
            w.axisX = {1.0f, 0.0f};
            w.axisZ = {0.0f, 1.0f};
            w.min = w.center - w.halfExtents;
            w.max = w.center + w.halfExtents;
            break;
        }
        case Shape::RotatedBox: {
            w.halfExtents = 0.5f * glm::vec2(size_.x * sx, size_.y * sz);
            glm::vec2 ax(cx.x, cx.z), az(cz.x, cz.z);
            const float lx = glm::length(ax), lz = glm::length(az);
            w.axisX = lx > 1e-6f ? ax / lx : glm::vec2(1.0f, 0.0f);
            // A z axis with no length on the ground becomes x turned a quarter: (1, 0) gives (0,
            // 1).
            w.axisZ = lz > 1e-6f ? az / lz : glm::vec2(-w.axisX.y, w.axisX.x);
            // A 2 by 2 box turned 45 degrees has half extents of 1 but reaches about 1.41 each
            // way. Overlap rejects on these bounds first, so they must enclose the whole box.
            const glm::vec2 ext(std::fabs(w.axisX.x) * w.halfExtents.x + std::fabs(w.axisZ.x) * w.halfExtents.y,
                                std::fabs(w.axisX.y) * w.halfExtents.x + std::fabs(w.axisZ.y) * w.halfExtents.y);
            w.min = w.center - ext;
            w.max = w.center + ext;
            break;
        }
    }
    return w;
}

namespace {
// Finds the box point nearest the circle's centre by clamping along the box axes; a centre inside
// gives distance zero. Half extents of 1 at the origin and a radius 2 circle at (3, 0) just touch,
// which counts as overlap.
bool CircleBox(const Collider::WorldShape& c, const Collider::WorldShape& b) {
    const glm::vec2 d = c.center - b.center;
    const float lx = std::clamp(glm::dot(d, b.axisX), -b.halfExtents.x, b.halfExtents.x);
    const float lz = std::clamp(glm::dot(d, b.axisZ), -b.halfExtents.y, b.halfExtents.y);
    const glm::vec2 closest = b.center + b.axisX * lx + b.axisZ * lz;
    const glm::vec2 e = c.center - closest;
    return glm::dot(e, e) <= c.radius * c.radius;
}

float Project(const Collider::WorldShape& b, glm::vec2 axis) {
    return b.halfExtents.x * std::fabs(glm::dot(b.axisX, axis)) + b.halfExtents.y * std::fabs(glm::dot(b.axisZ, axis));
}

// Separating axis test: a gap along one of the four side directions proves the boxes apart.
bool BoxBox(const Collider::WorldShape& a, const Collider::WorldShape& b) {
    const glm::vec2 d = b.center - a.center;
    const glm::vec2 axes[4] = {a.axisX, a.axisZ, b.axisX, b.axisZ};
    for (const glm::vec2& axis : axes)
        if (std::fabs(glm::dot(d, axis)) > Project(a, axis) + Project(b, axis)) return false;
    return true;
}
}  // namespace

bool Collider::Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y) return false;
    const bool ac = a.shape == Shape::Circle, bc = b.shape == Shape::Circle;
    if (ac && bc) {
        const glm::vec2 d = a.center - b.center;
        const float r = a.radius + b.radius;
        return glm::dot(d, d) <= r * r;
    }
    if (ac) return CircleBox(a, b);
    if (bc) return CircleBox(b, a);
    if (a.shape == Shape::Box && b.shape == Shape::Box) return true;  // the bounds test was exact
    // A plain box fits here too, its axes being world x and z.
    return BoxBox(a, b);
}

void Collider::OnEnable() { world().triggers().Add(*this); }
void Collider::OnDisable() { world().triggers().Remove(*this); }

}  // namespace engine
