/*
 * Forwards an object's pointer events to its button and, between a press and the release or exit,
 * repeats a callback from Update. The down, up and exit handlers run this component's own step
 * first and the button's second; the overloads without arguments hold the press state.
 */
#include "tank/PressDetector.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace qs {

void PressDetector::Awake() {
    UiBehaviour::Awake();
    if (!_button) _button = gameObject().GetComponent<engine::Button>();
}

void PressDetector::OnCloned(const engine::CloneMap& map) { _button = map.Remap(_button); }

void PressDetector::OnPointerEnter(const engine::PointerEventData& e) {
    if (_button) _button->OnPointerEnter(e);
}

void PressDetector::OnPointerExit(const engine::PointerEventData& e) {
    OnPointerExit();
    if (_button) _button->OnPointerExit(e);
}

void PressDetector::OnPointerDown(const engine::PointerEventData& e) {
    OnPointerDown();
    if (_button) _button->OnPointerDown(e);
}

void PressDetector::OnPointerUp(const engine::PointerEventData& e) {
    OnPointerUp();
    if (_button) _button->OnPointerUp(e);
}

void PressDetector::OnPointerClick(const engine::PointerEventData& e) {
    if (_button) _button->OnPointerClick(e);
}

// A press is refused while the button is not interactable, but accepted when there is no button at
// all. pressFrame lets Update skip the frame already served here.
void PressDetector::OnPointerDown() {
    if (_button && !_button->IsInteractable()) return;
    repeating = true;
    pressFrame = world().time().frameCount;
    if (whilePointerPressed) whilePointerPressed();
    if (onPointerDown) onPointerDown();
}

// Does not look at repeating, so a release raises onPointerUp even when its press was refused.
void PressDetector::OnPointerUp() {
    repeating = false;
    if (onPointerUp) onPointerUp();
}

void PressDetector::OnPointerExit() { OnPointerUp(); }

void PressDetector::Update() {
    // The press itself already raised this frame's event.
    if (repeating && world().time().frameCount != pressFrame && whilePointerPressed) whilePointerPressed();
}

}  // namespace qs
