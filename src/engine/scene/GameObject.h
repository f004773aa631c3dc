#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

// A named thing in a world: an active flag, a Transform, components. Created and owned by
// a World (World::CreateObject / Instantiate) and freed at its destroy point after
// World::Destroy; never copied or moved.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The object's own flag, and whether it and all its parents are active. Changing it calls
    // OnEnable/OnDisable of the behaviours whose state changes (and Awake on first activation).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Physics layer, 0..31 (see TriggerWorld's collision matrix).
    int layer() const { return layer_; }
    // The schedule scope of what this object's behaviours start (sequences, delayed calls) and
    // of the transform tweens made on it: its own when set (non-zero), else its parent's, so a
    // whole hierarchy joins by setting its root. Copied by Instantiate. See World::EndScheduleScope.
    std::uint32_t ScheduleScope() const;
    void SetScheduleScope(std::uint32_t scope) { scheduleScope_ = scope; }
    void SetLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }

    // True from World::Destroy of this object (or a parent) on.
    bool IsDestroyed() const { return destroyed_; }
    // Unique within the process, never reused.
    std::uint64_t id() const { return id_; }

    // Constructs a T attached to this object. A behaviour on an object active in the hierarchy
    // gets Awake and, when enabled, OnEnable before this returns.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* c = owned.get();
        Component& base = *c;
        base.typeKey_ = detail::TypeKey<T>();
        if constexpr (std::is_base_of_v<Behaviour, T>) base.stepCalls_ = detail::StepCallsOf<T, Behaviour>();
        if constexpr (std::is_copy_constructible_v<T>) {
            base.cloneFn_ = [](const Component& from) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(from));
            };
        }
        Attach(std::move(owned));
        return c;
    }

    // The first component that is a T (exact type or derived), or nullptr. Results are cached
    // per type, so repeated lookups cost a short scan and no casts.
    template <class T>
    T* GetComponent() const {
        const void* key = detail::TypeKey<T>();
        for (const auto& [k, c] : cache_)
            if (k == key) return static_cast<T*>(c);
        T* found = nullptr;
        for (const auto& c : components_) {
            if (c->dying_) continue;
            if (c->typeKey_ == key) {
                found = static_cast<T*>(c.get());
                break;
            }
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found = t;
                break;
            }
        }
        cache_.emplace_back(key, found);
        return found;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->dying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // This object's first, then its descendants' depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const Transform* child : transform_.children())
            if (T* t = child->gameObject().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (const Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().template GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name, std::uint64_t id);
    void Attach(std::unique_ptr<Component> component);

    World* world_;
    std::string name_;
    std::uint64_t id_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<std::pair<const void*, Component*>> cache_;
    std::size_t slot_ = 0;  // index in the world's object list
    int layer_ = 0;
    std::uint32_t scheduleScope_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool persistent_ = false;
};

}  // namespace engine
