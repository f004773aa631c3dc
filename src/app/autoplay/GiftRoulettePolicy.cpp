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
