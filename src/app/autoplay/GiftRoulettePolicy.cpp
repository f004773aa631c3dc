#include "app/autoplay/GiftRoulettePolicy.h"

#include "app/autoplay/OfflineGoldPolicy.h"
#include "battle/InGameGiftUIController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace qs::app {

const engine::Button* GiftRoulettePolicy::Next(bool& waiting) {
    waiting = false;
    const InGameGiftUIController* gift = InGameGiftUIController::Instance;
    if (!gift || !gift->IsVisible()) {
        triedVideo = false;
        shownFrames = 0;
        return nullptr;
    }
    // A person looks at a panel before pressing it (and a press in the frame it opens would
    // reach what lies beneath: the pointer meets the layout last drawn).
    if (++shownFrames < kLookFrames) {
        waiting = true;
        return nullptr;
    }
    if (VideoOnItsWay() || gift->spinning || !gift->AcceptsInput()) {
        waiting = true;
        return nullptr;
    }
    if (!triedVideo && gift->rewardButton && gift->rewardButton->gameObject().activeInHierarchy()) {
        triedVideo = true;
        return gift->rewardButton;
    }
    return gift->closeButton;
}

}  // namespace qs::app
