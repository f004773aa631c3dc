#pragma once

#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// Pointer events as callbacks, for objects that react to presses without being a
// button (the joypad's touch area, a hold-to-charge control). Only the events with
// listeners are taken, so an object with nothing but onPointerDown lets drags reach a
// scroll view above it.
class EventTrigger : public UiBehaviour {
public:
    UiEvent<const PointerEventData&> onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    UiEvent<const PointerEventData&> onBeginDrag, onDrag, onEndDrag;

    EventTrigger() = default;
    EventTrigger(const EventTrigger& other) : UiBehaviour(other) {}

    std::uint32_t pointerHandlers() const override {
        std::uint32_t h = kNone;
        if (!onPointerEnter.empty() || !onPointerExit.empty()) h |= kEnterExit;
        if (!onPointerDown.empty() || !onPointerUp.empty()) h |= kDown;
        if (!onPointerClick.empty()) h |= kClick;
        if (!onBeginDrag.empty() || !onDrag.empty() || !onEndDrag.empty()) h |= kDrag;
        return h;
    }
    void OnPointerEnter(const PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(const PointerEventData& e) override { onPointerExit.Invoke(e); }
    void OnPointerDown(const PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(const PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(const PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnBeginDrag(const PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(const PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(const PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace engine
