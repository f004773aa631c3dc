/*
 * Adds a shrinking press effect and a repeating hold callback to a button, then forwards the
 * pointer events to the button itself. A press starts a scale animation, which Update carries out,
 * and the Repeat routine, which calls whilePointerPressed until something stops it. Release,
 * leaving, disabling and a failed check in Repeat all end the hold and raise onPointerUp.
 */
#include "tank/ButtonActionHandler_.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace qs {

void ButtonActionHandler_::Awake() {
    UiBehaviour::Awake();
    // Recorded before a press can change the scale, as both the shrink and the return are measured
    // from it.
    defaultScale = transform().localScale();
    if (!_button) _button = gameObject().GetComponent<engine::Button>();
    // The press feedback is this component's; the button would scale the object a second time.
    if (_button) _button->pressedScale = 1.0f;
}

void ButtonActionHandler_::OnCloned(const engine::CloneMap& map) { _button = map.Remap(_button); }

void ButtonActionHandler_::OnPointerEnter(const engine::PointerEventData& e) {
    if (_button) _button->OnPointerEnter(e);
}

void ButtonActionHandler_::OnPointerExit(const engine::PointerEventData& e) {
    OnPointerExit();
    if (_button) _button->OnPointerExit(e);
}

void ButtonActionHandler_::OnPointerDown(const engine::PointerEventData& e) {
    OnPointerDown();
    if (_button) _button->OnPointerDown(e);
}

void ButtonActionHandler_::OnPointerUp(const engine::PointerEventData& e) {
    OnPointerUp();
    if (_button) _button->OnPointerUp(e);
}

void ButtonActionHandler_::OnPointerClick(const engine::PointerEventData& e) {
    if (_button) _button->OnPointerClick(e);
}

void ButtonActionHandler_::ScaleTo(const glm::vec3& target) {
    // Starting from the current scale keeps the motion smooth when a release interrupts a press.
    scaleFrom = transform().localScale();
    scaleTo = target;
    scaleElapsed = 0.0f;
}

void ButtonActionHandler_::StopRepeat() {
    if (repeat.valid()) StopRoutine(repeat);
    // An empty handle is what IsRepeating and OnDisable read as no hold.
    repeat = {};
}

bool ButtonActionHandler_::CanStayPressed() {
    if (!isActiveAndEnabled()) return false;
    if (_button && !_button->IsInteractable()) return false;
    // The panel it sits on closed (its canvas hidden) or stopped taking input.
    for (engine::Transform* t = &transform(); t != nullptr; t = t->parent()) {
        // The nearest canvas above decides alone; without one the control stays pressable.
        if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>())
            return canvas->enabled() && canvas->receivesInput;
    }
    return true;
}

engine::Routine ButtonActionHandler_::Repeat() {
    for (;;) {
        if (!CanStayPressed()) {
            // The finger may stay down, but this control is gone: the hold ends as a release.
            repeat = {};
            // The handle is cleared before the callback, so if that hides the object, OnDisable
            // finds no hold and does not report a second release.
            ScaleTo(defaultScale);
            if (onPointerUp) onPointerUp();
            co_return;
        }
        if (whilePointerPressed) whilePointerPressed();
        co_await engine::WaitSeconds(kRepeatPeriod);
    }
}

void ButtonActionHandler_::OnDisable() {
    UiBehaviour::OnDisable();
    if (!repeat.valid()) return;
    StopRepeat();
    if (onPointerUp) onPointerUp();
}

void ButtonActionHandler_::OnPointerDown() {
    if (_button && !_button->IsInteractable()) return;
    ScaleTo(defaultScale * pressedScale);
    // A second press replaces the running hold, so two routines never repeat side by side.
    StopRepeat();
    repeat = StartRoutine(Repeat());
    if (onPointerDown) onPointerDown();
}

void ButtonActionHandler_::OnPointerUp() {
    if (_button && !_button->IsInteractable()) return;
    ScaleTo(defaultScale);
    isClickTween = true;
    StopRepeat();
    if (onPointerUp) onPointerUp();
}

void ButtonActionHandler_::OnPointerExit() {
    StopRepeat();
    // Raised even when no press came before, and a later release raises it again, so listeners
    // must accept repeated calls.
    if (onPointerUp) onPointerUp();
}

void ButtonActionHandler_::Update() {
    if (scaleElapsed < 0.0f) return;
    scaleElapsed += world().time().unscaledDeltaTime;
    // The cap makes a long frame land exactly on the target. Halfway, at 0.05 s, a shrink from 1.0
    // to 0.95 stands at 0.975.
    const float t = std::min(scaleElapsed / kScaleTime, 1.0f);
    transform().SetLocalScale(scaleFrom + (scaleTo - scaleFrom) * t);
    if (t >= 1.0f) scaleElapsed = -1.0f;
}

}  // namespace qs
