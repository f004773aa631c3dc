/*
 * Turns local poses into world poses on demand and keeps the parent and child links between
 * transforms. Local setters store their value and call MarkDirty, which flags the subtree; the
 * next read of a world matrix or rotation runs Recompute, which refreshes stale parents first.
 * World setters convert through the parent's pose and end in the local setters. SetParent relinks,
 * rebuilds the local values from the saved world pose when asked, marks the subtree and tells the
 * World.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
    const glm::quat qy = glm::angleAxis(d.y * kDegToRad, glm::vec3(0, 1, 0));
    const glm::quat qx = glm::angleAxis(d.x * kDegToRad, glm::vec3(1, 0, 0));
    const glm::quat qz = glm::angleAxis(d.z * kDegToRad, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // In this product the element equals -sin(x), so asin gives x, while y and z come from pairs
    // of elements that share the factor cos(x).
    const float m12 = m[2][1];
    float x, y, z;
    if (std::fabs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.26 degrees of x = 90 or -90, cos(x) is near zero and y and z turn about
        // the same axis, so z is set to 0 and y takes the whole turn.
        x = m12 < 0 ? 1.5707963267948966f : -1.5707963267948966f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        // fmod keeps the sign, so an x of -30 comes out as 330.
        deg = std::fmod(deg, 360.0f);
        return deg < 0.0f ? deg + 360.0f : deg;
    };
    return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}

void Transform::MarkDirty() {
    ++changeCount_;
    if (dirty_) return;  // clean implies clean ancestors, so dirty implies dirty descendants
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::Recompute() const {
    // T * R * S written out: rotation columns scaled, translation in the last column.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                    glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
    if (parent_) {
        // This call must come before the next line: it also refreshes the parent's worldRotation_,
        // and it leaves the ancestors clean, which the early return in MarkDirty relies on.
        const glm::mat4& pm = parent_->localToWorldMatrix();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        world_ = pm * local;
    } else {
        worldRotation_ = localRotation_;
        world_ = local;
    }
    dirty_ = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) Recompute();
    return world_;
}

// The inverse is worked out on every call, so keep the result when converting many points.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
    if (parent_) {
        // The pose is stored relative to the parent, so the world point is taken back through it:
        // x = 10 under an unrotated, unscaled parent at x = 4 is stored as 6.
        SetLocalPosition(glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(p, 1.0f)));
    } else {
        SetLocalPosition(p);
    }
}

glm::quat Transform::rotation() const {
    if (dirty_) Recompute();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    if (parent_) {
        // Solves world = parent * local for local; the inverse has to stand on the left, as
        // rotations do not commute.
        SetLocalRotation(glm::inverse(parent_->rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldPoint - position();
    const float len = glm::length(dir);
    if (len < 1e-6f) return;
    const glm::vec3 f = dir / len;
    glm::vec3 r = glm::cross(worldUp, f);
    // With f along worldUp the cross product vanishes, so the z axis stands in: looking straight
    // up with the default hint gives r = (-1, 0, 0) and u = (0, 0, 1). If f lies along z as well,
    // the next line takes the x axis.
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) { SetLocalRotation(localRotation_ * EulerToQuat(eulerDegrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B" means "A/B"; a path with no names at all never
        // leaves this transform and gives nullptr.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* c : t->children_)
            if (c->gameObject_->name() == part) {
                // The first child with the name is taken for good: a later sibling of the same
                // name is not tried when the rest of the path fails under this one.
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts places after the removal: moving A to 1 in A, B, C leaves B, C and gives B,
    // A, C. Clamping to the shortened size makes a too large index mean the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0); }

// Only unlinks: the cached matrix is not marked and the World is not told, so SetParent does both
// afterwards.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (gameObject_->IsDestroyed()) {
        // It goes with the tree it was destroyed in; moving it out would leave it behind alive.
        LogWarning("Transform::SetParent: '", gameObject_->name(), "' is destroyed; not moved");
        return;
    }
    // IsChildOf is true for the transform itself, so this also refuses self-parenting. A cycle
    // would keep upward walks such as root() from ending.
    if (parent && parent->IsChildOf(*this)) {
        LogError("Transform::SetParent: cannot put '", gameObject_->name(), "' under its own descendant '",
                 parent->gameObject_->name(), "'");
        return;
    }
    if (parent && &parent->gameObject().world() != &gameObject_->world()) {
        LogError("Transform::SetParent: '", gameObject_->name(), "' and its new parent live in different worlds");
        return;
    }
    glm::vec3 wp{}, ws{};
    glm::quat wr{};
    if (worldPositionStays) {
        // The world pose must be read before the detach, while the old parent still counts in it.
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    DetachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent) {
            localPosition_ = glm::vec3(glm::inverse(parent->localToWorldMatrix()) * glm::vec4(wp, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent->rotation()) * wr);
            const glm::vec3 ps = parent->lossyScale();
            // Undoes the product in lossyScale per axis: a world scale of 6 under a parent scale
            // of 2 is stored as 3. A zero parent scale gives 0 instead of a division by zero.
            localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    dirty_ = false;  // force MarkDirty to walk the subtree
    MarkDirty();
    gameObject_->world().OnParentChanged(*gameObject_);
}

}  // namespace engine
