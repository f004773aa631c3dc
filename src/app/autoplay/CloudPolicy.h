#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/Button.h"

namespace qs {
class MainUIController;
class SettingUIController;
}  // namespace qs

namespace qs::app {

// --autoplay-cloud save|load: at its first lobby visit the built-in player opens the settings,
// signs in from the cloud section when signed out, presses save (or load), lets the question
// and the notice be answered, reports the notice it ended with and closes the settings.
class CloudPolicy {
public:
    enum class Action { None, Save, Load };
    // s (real time) a load waits for the cloud check to enable its button before giving up.
    static constexpr float kWaitForCopySeconds = 3.0f;

    Action action = Action::None;
    bool done = false;         // the action ended (or there was none)
    std::string result;        // the notice it ended with; "no copy" when load never enabled

    bool Pending() const { return action != Action::None && !done; }
    // Opens the settings from the lobby while the action is pending (once).
    bool PressLobby(const MainUIController& lobby, const std::function<void(glm::vec2)>& tap);
    // The control to press on the settings panel while the action is pending, or null to wait.
    const engine::Button* Next(const SettingUIController& panel, float deltaSeconds);

private:
    bool opened_ = false;
    bool signInPressed_ = false;
    bool actionPressed_ = false;
    float waited_ = 0.0f;
};

}  // namespace qs::app
