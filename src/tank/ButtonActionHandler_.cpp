#include "tank/ButtonActionHandler_.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace qs {

void ButtonActionHandler_::Awake() {
    UiBehaviour::Awake();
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
    scaleFrom = transform().localScale();
    scaleTo = target;
    scaleElapsed = 0.0f;
}

void ButtonActionHandler_::StopRepeat() {
    if (repeat.valid()) StopRoutine(repeat);
    repeat = {};
}

engine::Routine ButtonActionHandler_::Repeat() {
    for (;;) {
        if (whilePointerPressed) whilePointerPressed();
        co_await engine::WaitSeconds(kRepeatPeriod);
    }
}

void ButtonActionHandler_::OnPointerDown() {
    if (_button && !_button->IsInteractable()) return;
    ScaleTo(defaultScale * pressedScale);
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
    if (onPointerUp) onPointerUp();
}

void ButtonActionHandler_::Update() {
    if (scaleElapsed < 0.0f) return;
    scaleElapsed += world().time().unscaledDeltaTime;
    const float t = std::min(scaleElapsed / kScaleTime, 1.0f);
    transform().SetLocalScale(scaleFrom + (scaleTo - scaleFrom) * t);
    if (t >= 1.0f) scaleElapsed = -1.0f;
}

}  // namespace qs
