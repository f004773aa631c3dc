#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class CloneMap;
class GameObject;
class Transform;
class World;
class Behaviour;

namespace detail {
// One address per component type: the key of GetComponent's per-object cache.
template <class T>
const void* TypeKey() {
    static const char key = 0;
    return &key;
}

// Whether a behaviour of type T may have its own per-step call: false only when neither T nor
// any class between it and Behaviour declares one, seen from the type of &T::Update (a pointer
// to Behaviour's own member exactly then). An overload or a call out of reach counts as present.
template <class T, class B, int Phase>
constexpr bool MayHaveStepCall() {
    using BaseCall = void (B::*)();
    if constexpr (Phase == 0) {
        if constexpr (requires { &T::FixedUpdate; }) return !std::is_same_v<decltype(&T::FixedUpdate), BaseCall>;
        else return true;
    } else if constexpr (Phase == 1) {
        if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), BaseCall>;
        else return true;
    } else {
        if constexpr (requires { &T::LateUpdate; }) return !std::is_same_v<decltype(&T::LateUpdate), BaseCall>;
        else return true;
    }
}
// Bit per phase (FixedUpdate, Update, LateUpdate) the world must call T for.
template <class T, class B>
constexpr std::uint8_t StepCallsOf() {
    return static_cast<std::uint8_t>((MayHaveStepCall<T, B, 0>() ? 1u : 0u) | (MayHaveStepCall<T, B, 1>() ? 2u : 0u) |
                                     (MayHaveStepCall<T, B, 2>() ? 4u : 0u));
}
}  // namespace detail

// Anything attached to a GameObject. Owned by its object; created only through
// GameObject::AddComponent and freed by World::Destroy (at the world's next destroy point).
class Component {
public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;

    // True from World::Destroy of this component or its object on.
    bool IsDestroyed() const { return dying_; }

    // The clone hook of World::Instantiate: a detached copy of this component. The default
    // copies through the copy constructor of the type given to AddComponent when it has one,
    // and returns nullptr otherwise (the component is then left out of the copy, with a log line).
    virtual std::unique_ptr<Component> Clone() const;
    // Called on each copy once the whole object tree is copied and before any Awake, so
    // references to objects and components inside the copied tree can be pointed at the copies:
    // `target = map.Remap(target);`. References outside the tree stay as they are.
    virtual void OnCloned(const CloneMap& map) { (void)map; }

protected:
    Component() = default;
    // Copies the type's identity, not the attachment or lifecycle state.
    Component(const Component& other);

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    friend Behaviour* AsBehaviour(Component* c);
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    const void* typeKey_ = nullptr;
    CloneFn cloneFn_ = nullptr;
    bool dying_ = false;
    bool isBehaviour_ = false;  // set by Behaviour: lets hot paths skip dynamic_cast
    // Behaviours: bit per per-step call the type has (detail::StepCallsOf), set by AddComponent.
    std::uint8_t stepCalls_ = 0b111;
};

}  // namespace engine
