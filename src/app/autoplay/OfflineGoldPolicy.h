#pragma once

#include <ostream>

namespace engine {
class Button;
}

namespace qs::app {

// The built-in player at the offline gold panel: it takes the video offer once (the gold twice
// more), then collects; without the offer it presses OK. When it collects it writes one line,
// {"offline":SECONDS,"offlineGold":"TEXT"}: the time away and the gold the panel paid on opening.
class OfflineGoldPolicy {
public:
    // The control to press now; nullptr when the panel is not up. `waiting` is set while the panel is
    // up but a video is on its way (nothing to press).
    const engine::Button* Next(std::ostream* out, bool& waiting);

private:
    bool reported = false;
    bool triedVideo = false;
    int shownFrames = 0;
    static constexpr int kLookFrames = 30;
};

// Whether a rewarded video is on its way (the loading cover or the video itself is up): the
// built-in player waits for it, as a person watches.
bool VideoOnItsWay();

}  // namespace qs::app
