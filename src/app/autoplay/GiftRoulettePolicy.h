#pragma once

#include "app/autoplay/VideoOfferVisit.h"

namespace engine {
class Button;
}

namespace qs::app {

// The built-in player at the gift roulette: it watches the video to spin, once per opening, and
// leaves without a prize when the video failed. While the wheel turns there is nothing to press.
class GiftRoulettePolicy {
public:
    // The control to press now; nullptr when the roulette is not up. `waiting` is set while it is
    // up with nothing to press (a video on its way, the spin).
    const engine::Button* Next(bool& waiting);

private:
    VideoOfferVisit visit;
};

}  // namespace qs::app
