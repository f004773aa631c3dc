#pragma once

#include <array>
#include <functional>

#include "engine/ui/Button.h"
#include "lobby/SpecialModeRules.h"

namespace qs {
class MainUIController;
class SpecialModeUIController;
class SpecialModeResultUIController;
}  // namespace qs

namespace qs::app {

// The built-in player's way through the daily challenge: from the lobby it plays each open level
// that is still free in this period, once per run of the program (a lost level stays free, and
// the player moves on rather than retrying it for ever); it closes the result with OK.
class SpecialModePolicy {
public:
    using Press = std::function<void(const engine::Button*)>;

    // In the lobby: opens the mode's panel when a level is due. True when it pressed something.
    bool PressLobby(const MainUIController& lobby, const std::function<void(glm::vec2)>& tap);
    // The mode's panel is open: selects the due level and plays it, or closes the panel.
    void PressPanel(SpecialModeUIController& panel, const Press& press);
    // The result screen: OK.
    void PressResult(const SpecialModeResultUIController& result, const Press& press);

    // The first open level that is free now and not yet tried in this run, or -1.
    int DueLevel() const;

    bool enabled = true;  // off: the lobby's challenge control is never pressed

private:
    std::array<bool, SpecialModeRules::kLevelCount> tried{};
};

}  // namespace qs::app
