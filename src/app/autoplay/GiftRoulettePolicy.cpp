/*
 * Feeds the roulette's state to the shared video-offer visit, which picks the control.
 */
#include "app/autoplay/GiftRoulettePolicy.h"

#include "battle/InGameGiftUIController.h"

namespace qs::app {

const engine::Button* GiftRoulettePolicy::Next(bool& waiting) {
    const InGameGiftUIController* gift = InGameGiftUIController::Instance;
    const bool shown = gift && gift->IsVisible();
    // `shown` is tested first each time, so a null `gift` is not read.
    return visit.Next(shown, shown && !gift->spinning && gift->AcceptsInput(), shown ? gift->rewardButton : nullptr,
                      shown ? gift->closeButton : nullptr, waiting);
}

}  // namespace qs::app
