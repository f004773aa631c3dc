/*
 * Turns a button's pressed state into a short scale animation. LateUpdate compares the state with
 * `held` and starts one tween per change, then switches itself off; the button, which holds this
 * object as its pressFollower, wakes it again. Each new tween is preceded by a Kill, so two never
 * drive the same transform.
 */
#include "shell/ButtonActionController.h"

#include "engine/runtime/TweenRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace qs {

void ButtonActionController::Awake() {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) anchoredPos = rect->anchoredPosition;
    defaultScale = transform().localScale();
    button = gameObject().GetComponent<engine::Button>();
    if (button != nullptr) {
        button->pressedScale = 1.0f;  // the tween below does the pressing
        button->pressFollower = this;
    }
}

void ButtonActionController::OnDestroy() {
    // Clears the link only while it still points here, so a follower set later by someone else is
    // kept.
    if (button != nullptr && button->pressFollower == this) button->pressFollower = nullptr;
}

void ButtonActionController::LateUpdate() {
    if (button == nullptr) return;
    const engine::Button::State state = button->state();
    // Dragging off the button still counts as down and keeps it small.
    const bool down = state == engine::Button::State::Pressed || state == engine::Button::State::PressedOutside;
    if (down && !held) PointerDown();
    if (!down && held) PointerUp();
    // Released and let go: nothing to watch until the button's next press wakes this.
    if (!down && !held) SetLateUpdating(false);
}

// Snaps to full size, since LateUpdate may not run to finish a release.
void ButtonActionController::OnDisable() {
    if (!held) return;
    held = false;
    world().tweens().Kill(&transform());
    transform().SetLocalScale(defaultScale);
}

void ButtonActionController::PointerDown() {
    held = true;
    world().tweens().Kill(&transform());
    world().tweens().Scale(transform(), defaultScale * kPressedScale, kDuration).SetRealtime();
}

void ButtonActionController::PointerUp() {
    held = false;
    world().tweens().Kill(&transform());
    world().tweens().Scale(transform(), defaultScale, kDuration).SetRealtime();
}

}  // namespace qs
