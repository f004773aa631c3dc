#pragma once

#include "app/autoplay/VideoOfferVisit.h"

namespace engine {
class Button;
}

namespace qs::app {

// The built-in player at the bonus-ability offer after a lost battle: it takes the video once;
// when that brings nothing (a failing or closed video) it declines, so the battle goes on.
class SpecialAbilityPolicy {
public:
    // The panel's control to press now; nullptr when the panel is not up. `waiting` is set while
    // it is up with nothing to press (a video on its way, the opening).
    const engine::Button* Next(bool& waiting);

private:
    VideoOfferVisit visit;
};

}  // namespace qs::app
