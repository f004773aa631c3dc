/*
 * Opens the ranking screen once from the lobby and closes it after a timed look.
 */
#include "app/autoplay/GamesServicePolicy.h"

#include "lobby/MainUIController.h"
#include "shell/GamesServiceUIController.h"

namespace qs::app {

bool GamesServicePolicy::PressLobby(const MainUIController& lobby, const std::function<void(glm::vec2)>& tap) {
    if (pressed) return false;
    const glm::vec2 at = lobby.LeaderboardButtonScreenPosition();
    // `pressed` is still false here, so a later call can try again.
    if (at.x < 0.0f) return false;
    pressed = true;
    tap(at);
    return true;
}

const engine::Button* GamesServicePolicy::Next(const GamesServiceUIController& panel, float deltaSeconds) {
    // Zero marks a fresh look. At 0.25 s a call, the fourth reaches 1.0 and returns the close
    // control.
    if (looked_ == 0.0f) ++opened;
    looked_ += deltaSeconds;
    if (looked_ < kLookSeconds) return nullptr;
    looked_ = 0.0f;
    return panel.closeButton;
}

}  // namespace qs::app
