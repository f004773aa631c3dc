#pragma once

#include "app/autoplay/VideoOfferVisit.h"

namespace engine {
class Button;
}

namespace qs {
class MainUIController;
}

namespace qs::app {

// The built-in player at the gold boost: from the lobby it opens the boost panel while no boost
// runs, takes the doubling video once, then closes the panel (it leaves the gem offer alone).
// One visit per lobby stay.
class GoldBonusPolicy {
public:
    // The lobby control to press now (the boost control), or nullptr.
    const engine::Button* NextInLobby(const MainUIController& lobby) const;
    // The panel's control to press now; nullptr when the panel is not up. `waiting` is set while
    // it is up with nothing to press (a video on its way, the opening).
    const engine::Button* Next(bool& waiting);
    // A battle has started: the next lobby stay may visit the panel again.
    void NewLobbyStay() { visit.NewLobbyStay(); }

private:
    VideoOfferVisit visit;
};

}  // namespace qs::app
