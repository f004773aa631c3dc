#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class RectTransform;
class UiSystem;

// Base of UI components. Ensures the object has a RectTransform and, while enabled,
// is known to it so the event system finds pointer handlers without casting. A
// subclass that handles pointer events says which through pointerHandlers() and
// overrides the matching On* methods.
//
// The event system sends, per pointer:
//  - OnPointerEnter/OnPointerExit as the pointer moves onto or off the object (touch
//    pointers enter on press and exit on release);
//  - OnPointerDown to the first object under the pointer, from the hit one up, handling
//    Down (or Click); OnPointerUp to that same object when the pointer lifts;
//  - OnPointerClick to it when the pointer lifts over it and no drag took over;
//  - OnBeginDrag/OnDrag/OnEndDrag to the first object up the chain handling Drag, once
//    the pointer moved beyond the drag threshold; the press then ends without a click.
class UiBehaviour : public Behaviour {
public:
    enum Handles : std::uint32_t {
        kNone = 0,
        kEnterExit = 1u << 0,
        kDown = 1u << 1,  // also Up
        kClick = 1u << 2,
        kDrag = 1u << 3,
        kScroll = 1u << 4,  // mouse wheel over the object
    };
    virtual std::uint32_t pointerHandlers() const { return kNone; }

    virtual void OnPointerEnter(const PointerEventData& e) { (void)e; }
    virtual void OnPointerExit(const PointerEventData& e) { (void)e; }
    virtual void OnPointerDown(const PointerEventData& e) { (void)e; }
    virtual void OnPointerUp(const PointerEventData& e) { (void)e; }
    virtual void OnPointerClick(const PointerEventData& e) { (void)e; }
    virtual void OnBeginDrag(const PointerEventData& e) { (void)e; }
    virtual void OnDrag(const PointerEventData& e) { (void)e; }
    virtual void OnEndDrag(const PointerEventData& e) { (void)e; }
    virtual void OnScroll(const PointerEventData& e) { (void)e; }

    RectTransform& rectTransform();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    UiBehaviour() = default;
    UiBehaviour(const UiBehaviour& other) : Behaviour(other) {}
    // True when every CanvasGroup above lets its children be used.
    bool GroupsInteractable();

private:
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
