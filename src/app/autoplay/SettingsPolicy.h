#pragma once

#include <functional>
#include <ostream>

#include "engine/ui/Button.h"

namespace qs {
class MainUIController;
}

namespace qs::app {

// The built-in player at the settings and the screens they lead to. It agrees to the consent
// screen. With `tour`, once per run at its first lobby visit, it looks through them as a new
// player does: the settings, the how-to-play pages to the last one, the support-reward popup,
// then out again (off by default: the lobby time it takes moves the first battle's start). A support popup it did not open itself (`--open support`) it claims, once, and reports
// the answer in one line: {"supportReward":GEMS,"gems":TOTAL} (GEMS 0 when nothing was granted).
// The tour's end is reported as {"settingsTour":{"pages":PAGES_SEEN,"support":true|false}}.
class SettingsPolicy {
public:
    using Press = std::function<void(const engine::Button*)>;

    bool tour = false;

    // In the lobby: opens the settings for the tour, once.
    bool PressLobby(const MainUIController& lobby, const Press& press);
    // The control to press now on these screens; nullptr when none is up. `waiting` while one
    // is up with nothing to press yet (being looked at, an answer on its way, or !canPress:
    // the press would come too soon after the last one).
    const engine::Button* Next(std::ostream* out, bool& waiting, bool canPress);

private:
    enum class Stage { NotStarted, Settings, Pages, Support, Done };
    Stage stage = Stage::NotStarted;
    bool claimed = false;
    bool toured = false;
    bool sawSupport = false;
    int pagesSeen = 0;
    bool reported = false;
    const void* looking = nullptr;  // the screen being looked at before the first press
    int lookFrames = 0;
    static constexpr int kLookFrames = 30;
    bool Looked(const void* screen);
};

}  // namespace qs::app
