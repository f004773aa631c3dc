/*
 * Claims reward-track steps one press at a time. PressLobby opens the panel while anything is
 * claimable, and each PressPanel call reads the user data again and presses once: an unclaimed
 * step on the current tab, else a tab that has one, else close.
 */
#include "app/autoplay/RewardTrackPolicy.h"

#include "core/UserData.h"
#include "lobby/MainUIController.h"
#include "shell/AdGiftUIController.h"
#include "shell/RewardTrackRules.h"

namespace qs::app {

using Rules = RewardTrackRules;

bool RewardTrackPolicy::PressLobby(const MainUIController& lobby, const std::function<void(glm::vec2)>& tap) {
    if (!Rules::AnyClaimable(UserData::Instance())) return false;
    const glm::vec2 at = lobby.AdGiftButtonScreenPosition();
    if (at.x < 0.0f) return false;
    tap(at);
    return true;
}

void RewardTrackPolicy::PressPanel(AdGiftUIController& panel, const Press& press) {
    const UserData& data = UserData::Instance();
    const Rules::TabState tab = panel.currentTabState;
    const int reached = Rules::StepsReached(tab, data);
    // With two steps reached and only step 0's normal lane claimed, step 0's bp lane is pressed
    // first.
    for (int j = 0; j < reached; ++j) {
        for (bool bp : {false, true}) {
            if (Rules::IsClaimed(tab, data, j, bp)) continue;
            press((bp ? panel.bpCards : panel.normalCards)[static_cast<size_t>(j)].receiveButton);
            return;
        }
    }
    for (int t = 0; t < Rules::kTrackCount; ++t) {
        if (Rules::HasClaimable(static_cast<Rules::TabState>(t), data)) {
            press(panel.tabButtons[static_cast<size_t>(t)]);
            return;
        }
    }
    press(panel.closeButton);
}

}  // namespace qs::app
