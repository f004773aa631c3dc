#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class World;
}

namespace qs {

// A back-key handler. Two handlers are equal when they name the same target object and the
// same operation, so a panel removes its handler by building an equal one.
struct VoidCallback {
    const void* target = nullptr;
    std::string_view operation;  // a literal naming the method, e.g. "BackButtonEvent"
    std::function<void()> invoke;

    bool operator==(const VoidCallback& other) const { return target == other.target && operation == other.operation; }
};

// The back-key dispatcher: a stack of handlers where the most recently opened panel answers
// the back key (Escape on desktop, the back action on phones). The bottom handler, set by the
// game flow, stays and answers every press no panel above takes. Persistent service, one per
// world, created on first use.
class AndroidBackButtonManager : public engine::Behaviour {
public:
    // The manager, or nullptr before it was created.
    static AndroidBackButtonManager* Instance() { return instance; }
    // The manager, created on an object of its own that survives scene changes when absent.
    static AndroidBackButtonManager& Instance(engine::World& world);

    ~AndroidBackButtonManager() override;
    void Awake() override;
    void OnDestroy() override;
    // Looks at the back key each frame.
    void Update() override;

    // Appends the handler at the top.
    void SetBackButtonEvent(VoidCallback backButtonEvent);
    // Removes the first entry equal to the handler, counted from the bottom; nothing if none.
    void RemoveBackButtonEvent(const VoidCallback& backButtonEvent);
    void ClearBackButtonEvent();

    // One back press: the top handler runs; it leaves the stack unless it is the last one.
    // Nothing happens with an empty stack.
    void HandleBackPress();

    const std::vector<VoidCallback>& Handlers() const { return _backButtonEventList; }

private:
    static AndroidBackButtonManager* instance;
    std::vector<VoidCallback> _backButtonEventList;
};

}  // namespace qs
