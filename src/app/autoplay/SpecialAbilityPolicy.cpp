/*
 * Turns the bonus-ability panel's state into arguments for the shared video-offer visit; a missing
 * or hidden panel counts as not shown, and its buttons are then not read.
 */
#include "app/autoplay/SpecialAbilityPolicy.h"

#include "lobby/SpecialAbilityUIController.h"

namespace qs::app {

const engine::Button* SpecialAbilityPolicy::Next(bool& waiting) {
    const SpecialAbilityUIController* panel = SpecialAbilityUIController::Instance;
    const bool shown = panel && panel->IsVisible();
    return visit.Next(shown, shown && panel->AcceptsInput(), shown ? panel->adButton : nullptr,
                      shown ? panel->closeButton : nullptr, waiting);
}

}  // namespace qs::app
