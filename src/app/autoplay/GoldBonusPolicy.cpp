/*
 * Decides when the boost panel is worth opening from the lobby, and passes the open panel's video
 * and close controls to a VideoOfferVisit that picks between them. Both halves share that one
 * visit: once its `visited` flag is set, NextInLobby offers nothing.
 */
#include "app/autoplay/GoldBonusPolicy.h"

#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/GoldBonusUIController.h"
#include "lobby/MainUIController.h"

namespace qs::app {

const engine::Button* GoldBonusPolicy::NextInLobby(const MainUIController& lobby) const {
    if (visit.visited || !GoldBonusUIController::Instance) return nullptr;
    // A doubling taken while a boost runs would only be spent alongside it.
    const UserData& data = UserData::Instance();
    if (data.remainDoubleTime > 0.0f || data.remainTripleTime > 0.0f) return nullptr;
    const engine::Button* boost = lobby.goldBoostButton;
    return boost && boost->interactable && boost->gameObject().activeInHierarchy() ? boost : nullptr;
}

const engine::Button* GoldBonusPolicy::Next(bool& waiting) {
    const GoldBonusUIController* panel = GoldBonusUIController::Instance;
    // False for a missing panel as well as a hidden one, so the reads below it are guarded.
    const bool shown = panel && panel->IsVisible();
    return visit.Next(shown, shown && panel->AcceptsInput(), shown ? panel->adButton : nullptr,
                      shown ? panel->closeButton : nullptr, waiting);
}

}  // namespace qs::app
