#include "tank/ButtonActionHandler_.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace qs {

void ButtonActionHandler_::Awake() { defaultScale = transform().localScale(); }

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
    if (isInteractable && !isInteractable()) return;
    ScaleTo(defaultScale * pressedScale);
    StopRepeat();
    repeat = StartRoutine(Repeat());
    if (onPointerDown) onPointerDown();
}

void ButtonActionHandler_::OnPointerUp() {
    if (isInteractable && !isInteractable()) return;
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
