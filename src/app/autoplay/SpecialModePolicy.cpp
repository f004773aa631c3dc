/*
 * Finds the next challenge level to play from the player's stage and the levels already tried,
 * then names the presses that lead through it, from the lobby control to OK on the result. The due
 * level is worked out afresh on each lobby or panel call, so one press per call is enough.
 */
#include "app/autoplay/SpecialModePolicy.h"

#include "core/UserData.h"
#include "core/Utility.h"
#include "lobby/MainUIController.h"
#include "lobby/SpecialModeResultUIController.h"
#include "lobby/SpecialModeUIController.h"

namespace qs::app {

int SpecialModePolicy::DueLevel() const {
    if (!enabled) return -1;
    const int stage = UserData::Instance().currentStage;
    for (int l = 0; l < SpecialModeRules::kLevelCount; ++l)
        if (!tried[static_cast<size_t>(l)] && SpecialModeRules::IsLevelFreeNow(l, stage)) return l;
    return -1;
}

bool SpecialModePolicy::PressLobby(const MainUIController& lobby, const std::function<void(glm::vec2)>& tap) {
    if (DueLevel() < 0) return false;
    const glm::vec2 at = lobby.SpecialModeButtonScreenPosition();
    if (at.x < 0.0f) return false;
    tap(at);
    return true;
}

void SpecialModePolicy::PressPanel(SpecialModeUIController& panel, const Press& press) {
    const int level = DueLevel();
    if (level < 0) {
        press(panel.closeButton);
        return;
    }
    if (panel.selectedLevel != level) {
        press(panel.levelButtons[static_cast<size_t>(level)]);
        return;
    }
    // Marked before the press, so a lost level is not due again in this run.
    tried[static_cast<size_t>(level)] = true;
    press(panel.playButton);
}

void SpecialModePolicy::PressResult(const SpecialModeResultUIController& result, const Press& press) {
    press(result.shownClear ? result.clearOkButton : result.failOkButton);
}

}  // namespace qs::app
