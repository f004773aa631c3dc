#include "engine/ui/Button.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Button::Button(const Button& other)
    : UiBehaviour(other),
      interactable(other.interactable),
      pressedScale(other.pressedScale),
      pressedTint(other.pressedTint),
      disabledTint(other.disabledTint),
      targetGraphic(other.targetGraphic) {}

void Button::OnCloned(const CloneMap& map) { targetGraphic = map.Remap(targetGraphic); }

Button::State Button::state() const {
    if (active_) return hot_ ? State::Pressed : State::PressedOutside;
    return hot_ ? State::Hover : State::Normal;
}

bool Button::IsInteractable() { return interactable && GroupsInteractable(); }

void Button::OnPointerEnter(const PointerEventData& e) {
    if (active_ && e.pointerId != pointer_) return;
    hot_ = true;
    Refresh();
}

void Button::OnPointerExit(const PointerEventData& e) {
    if (active_ && e.pointerId != pointer_) return;
    hot_ = false;
    Refresh();
}

void Button::OnPointerDown(const PointerEventData& e) {
    if (active_ || !IsInteractable()) return;
    active_ = true;
    hot_ = true;
    clickArmed_ = false;
    pointer_ = e.pointerId;
    Refresh();
    SetLateUpdating(true);
    if (pressFollower) pressFollower->SetLateUpdating(true);
}

void Button::OnPointerUp(const PointerEventData& e) {
    if (!active_ || e.pointerId != pointer_) return;
    active_ = false;
    clickArmed_ = true;
    Refresh();
    SetLateUpdating(true);
}

void Button::OnPointerClick(const PointerEventData& e) {
    // Only the pointer that pressed the button can click it.
    if (!clickArmed_ || e.pointerId != pointer_) return;
    clickArmed_ = false;
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnDisable() {
    Reset();
    UiBehaviour::OnDisable();
}

void Button::LateUpdate() {
    // Made non-interactable while held: the press ends here, and no click follows.
    clickArmed_ = false;  // a click comes right after its release, within the same event
    // The tint is only seen: with nothing drawn (headless) only a held press needs the check.
    const UiSystem* ui = UiSystem::Current();
    if (!active_ && ui && !ui->buildsDrawList()) {
        // Nothing to do until the next press or release (both wake it): hundreds of idle
        // buttons in the lobby's and the panels' trees stay out of every frame.
        SetLateUpdating(false);
        return;
    }
    // Once a frame for every button on screen: the walk up to the canvas is done once here.
    const bool interactable = IsInteractable();
    if (active_ && !interactable) {
        active_ = false;
        Refresh();
    }
    Graphic* g = targetGraphic ? targetGraphic : rectTransform().graphic_;
    if (g) g->tint = !interactable ? disabledTint : state() == State::Pressed ? pressedTint : glm::vec4(1.0f);
}

void Button::Reset() {
    hot_ = false;
    active_ = false;
    clickArmed_ = false;
    Refresh();
}

void Button::Refresh() {
    const bool pressed = state() == State::Pressed;
    Graphic* g = targetGraphic ? targetGraphic : rectTransform().graphic_;
    if (g) g->tint = !IsInteractable() ? disabledTint : pressed ? pressedTint : glm::vec4(1.0f);
    rectTransform().pressScale_ = pressed ? pressedScale : 1.0f;
}

}  // namespace engine
