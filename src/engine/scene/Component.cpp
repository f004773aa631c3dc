/*
 * Leads a component to its object's transform and world, and copies it through the function
 * AddComponent stored for its type.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component::~Component() = default;

Component::Component(const Component& other)
    : typeKey_(other.typeKey_), cloneFn_(other.cloneFn_), stepCalls_(other.stepCalls_) {}

// gameObject_ is still null inside a component's own constructor.
Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return gameObject_->world(); }

std::unique_ptr<Component> Component::Clone() const { return cloneFn_ ? cloneFn_(*this) : nullptr; }

}  // namespace engine
