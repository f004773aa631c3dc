/*
 * Carries one cloud save or load from the lobby through the settings panel, at most one press per
 * call. PressLobby opens the settings once; Next then works through sign-in, the action button and
 * the wait for a notice to appear in the panel. Setting `done` ends Pending(), after which neither
 * method presses again.
 */
#include "app/autoplay/CloudPolicy.h"

#include "engine/scene/GameObject.h"
#include "lobby/MainUIController.h"
#include "shell/SettingUIController.h"

namespace qs::app {

namespace {
bool Shown(const engine::Button* b) { return b && b->gameObject().activeInHierarchy(); }
}  // namespace

bool CloudPolicy::PressLobby(const MainUIController& lobby, const std::function<void(glm::vec2)>& tap) {
    if (!Pending() || opened_ || !Shown(lobby.settingButton)) return false;
    opened_ = true;
    tap(MainUIController::ScreenCentreOf(lobby.settingButton));
    return true;
}

const engine::Button* CloudPolicy::Next(const SettingUIController& panel, float deltaSeconds) {
    if (!Pending()) return nullptr;
    if (actionPressed_) {
        if (panel.lastCloudResult.empty()) return nullptr;  // the question, the loading cover, the notice
        result = panel.lastCloudResult;
        done = true;
        return nullptr;  // the notice is answered first, then the settings are closed
    }
    for (const engine::Button* signIn : {panel.aosAuthenticateButton, panel.iosAuthenticateButton}) {
        if (!Shown(signIn)) continue;
        if (signInPressed_) return nullptr;  // its answer is on the way
        signInPressed_ = true;
        return signIn;
    }
    const engine::Button* button = action == Action::Save ? panel.saveButton : panel.loadButton;
    if (!Shown(button)) {
        // A hidden button ends the action only when there is no cloud; otherwise the next call
        // looks again.
        if (!SettingUIController::HasCloud()) {
            result = "no cloud";
            done = true;
        }
        return nullptr;
    }
    // `waited_` adds up over calls and is not reset: with calls 0.5 s apart the sixth reaches 3.0
    // and gives up.
    if (!button->interactable) {
        waited_ += deltaSeconds;
        if (waited_ >= kWaitForCopySeconds) {
            result = "no copy";
            done = true;
        }
        return nullptr;
    }
    actionPressed_ = true;
    return button;
}

}  // namespace qs::app
