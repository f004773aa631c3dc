#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/ui/Button.h"

namespace qs {
class AdGiftUIController;
class MainUIController;
}  // namespace qs

namespace qs::app {

// The built-in player claims every reward-track step it can: from the lobby it opens the panel
// while the lobby's dot is on, claims each ready step of both lanes on every tab, then closes it.
class RewardTrackPolicy {
public:
    using Press = std::function<void(const engine::Button*)>;

    bool PressLobby(const MainUIController& lobby, const std::function<void(glm::vec2)>& tap);
    void PressPanel(AdGiftUIController& panel, const Press& press);
};

}  // namespace qs::app
