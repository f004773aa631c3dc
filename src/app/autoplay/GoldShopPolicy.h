#pragma once

#include "app/autoplay/VideoOfferVisit.h"

namespace engine {
class Button;
}

namespace qs::app {

// The built-in player at the gold shop: from the lobby it opens the shop through the gem
// counter while the counter's free-gem badge is on, takes the free-gem video once, then closes
// the shop. One visit per lobby stay.
class GoldShopPolicy {
public:
    // The lobby control to press now (the gem counter), or nullptr.
    const engine::Button* NextInLobby() const;
    // The shop's control to press now; nullptr when the shop is not up. `waiting` is set while
    // it is up with nothing to press (a video on its way, the opening).
    const engine::Button* Next(bool& waiting);
    // A battle has started: the next lobby stay may visit the shop again.
    void NewLobbyStay() { visit.NewLobbyStay(); }

private:
    VideoOfferVisit visit;
};

}  // namespace qs::app
