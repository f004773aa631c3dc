#include "app/autoplay/VideoOfferVisit.h"

#include "app/autoplay/OfflineGoldPolicy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace qs::app {

const engine::Button* VideoOfferVisit::Next(bool shown, bool ready, const engine::Button* video,
                                            const engine::Button* leave, bool& waiting) {
    waiting = false;
    if (!shown) {
        triedVideo = false;
        shownFrames = 0;
        return nullptr;
    }
    visited = true;
    // A person looks at a panel before pressing it (and a press in the frame it opens would
    // reach what lies beneath: the pointer meets the layout last drawn).
    if (++shownFrames < kLookFrames || VideoOnItsWay() || !ready) {
        waiting = true;
        return nullptr;
    }
    if (!triedVideo && video && video->interactable && video->gameObject().activeInHierarchy()) {
        triedVideo = true;
        return video;
    }
    return leave;
}

}  // namespace qs::app
