#pragma once

#include <functional>
#include <glm/vec2.hpp>

#include "engine/ui/Button.h"

namespace qs {
class GamesServiceUIController;
class MainUIController;
}  // namespace qs

namespace qs::app {

// The built-in player looks at the games service's screen once per run where the lobby has its
// controls (the phones): it presses the ranking control (signing in on the way), looks at the
// screen for a moment and closes it.
class GamesServicePolicy {
public:
    static constexpr float kLookSeconds = 1.0f;

    bool PressLobby(const MainUIController& lobby, const std::function<void(glm::vec2)>& tap);
    // The control to press on the screen (its close control once looked at), or null to wait.
    const engine::Button* Next(const GamesServiceUIController& panel, float deltaSeconds);

    bool pressed = false;  // the lobby control was pressed this run
    int opened = 0;        // times the screen was seen

private:
    float looked_ = 0.0f;
};

}  // namespace qs::app
