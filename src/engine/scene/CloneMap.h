/*
 * Keeps a flat list of original and copy pairs and answers by address: without a matching pair,
 * Remap falls back to the original and Find to nullptr. A pair must be added before it is asked
 * for.
 */
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class Transform;

// Originals to copies for one World::Instantiate: objects, their transforms and components.
class CloneMap {
public:
    // The copy of `original` when it belongs to the copied tree, else `original` itself.
    template <class T>
    T* Remap(T* original) const {
        if (original == nullptr) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            const Component* key = static_cast<const Component*>(original);
            // Pairs hold untyped addresses, so a component is turned into its Component base
            // before the search; under multiple inheritance the derived pointer can hold another
            // address.
            return static_cast<T*>(static_cast<Component*>(Lookup(key, const_cast<Component*>(key))));
        } else {
            return static_cast<T*>(Lookup(original, const_cast<std::remove_const_t<T>*>(original)));
        }
    }
    template <class T>
    T* Find(const T* original) const {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(static_cast<Component*>(Lookup(static_cast<const Component*>(original), nullptr)));
        } else {
            return static_cast<T*>(Lookup(original, nullptr));
        }
    }

    void Add(const void* original, void* copy) { pairs_.emplace_back(original, copy); }
    void Clear() { pairs_.clear(); }

private:
    void* Lookup(const void* key, void* fallback) const {
        // The first match wins, so a second pair for the same original has no effect.
        for (const auto& [from, to] : pairs_)
            if (from == key) return to;
        return fallback;
    }
    std::vector<std::pair<const void*, void*>> pairs_;
};

}  // namespace engine
