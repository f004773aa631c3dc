/*
 * Answers the repair offer with one press of the repair control and, if the offer is still open
 * afterwards, with the exit control.
 */
#include "app/autoplay/EmergencyRepairPolicy.h"

#include "app/autoplay/OfflineGoldPolicy.h"
#include "battle/EmergencyRepairUIController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace qs::app {

const engine::Button* EmergencyRepairPolicy::Next(bool& waiting, float dt, bool canPress) {
    waiting = false;
    const EmergencyRepairUIController* panel = EmergencyRepairUIController::Instance;
    if (!panel || !panel->IsOfferOpen()) {
        // A closed offer clears both fields, so the next one gets its own video try and settle
        // time.
        triedVideo = false;
        openSeconds = 0.0f;
        return nullptr;
    }
    openSeconds += dt;
    if (!canPress || openSeconds < kSettleSeconds || VideoOnItsWay() || !panel->AcceptsInput()) {
        waiting = true;
        return nullptr;
    }
    if (!triedVideo && panel->repairButton) {
        triedVideo = true;
        return panel->repairButton;
    }
    return panel->exitButton;
}

}  // namespace qs::app
