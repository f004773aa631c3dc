/*
 * Handles an object's active flag, layer, component list and schedule scope, and leaves the
 * follow-up work to its World when the flag or the components change.
 */
#include "engine/scene/GameObject.h"

#include "engine/io/Log.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, std::uint64_t id)
    : world_(&world), name_(std::move(name)), id_(id), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    // A root has no parent to hold it back, so it counts as having an active one; a child passes
    // its parent's state in the hierarchy.
    world_->RefreshActive(*this, p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        LogWarning("GameObject::SetLayer: layer ", layer, " of '", name_, "' is outside 0..31; kept ", layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The reference is taken first because the move empties `component`.
    Component& c = *component;
    components_.push_back(std::move(component));
    world_->OnComponentAdded(*this, c);
}

std::uint32_t GameObject::ScheduleScope() const {
    for (const GameObject* o = this; o != nullptr;) {
        if (o->scheduleScope_ != 0) return o->scheduleScope_;
        const Transform* parent = o->transform_.parent();
        o = parent ? &parent->gameObject() : nullptr;
    }
    return 0;
}

}  // namespace engine
