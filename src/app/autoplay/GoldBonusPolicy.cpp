#include "app/autoplay/GoldBonusPolicy.h"

#include "app/autoplay/OfflineGoldPolicy.h"
#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/GoldBonusUIController.h"
#include "lobby/MainUIController.h"

namespace qs::app {
namespace {
bool Shown(const engine::Button* b) { return b && b->gameObject().activeInHierarchy(); }
}  // namespace

const engine::Button* GoldBonusPolicy::NextInLobby(const MainUIController& lobby) const {
    if (visited || !GoldBonusUIController::Instance) return nullptr;
    // A doubling taken while a boost runs would only be spent alongside it.
    const UserData& data = UserData::Instance();
    if (data.remainDoubleTime > 0.0f || data.remainTripleTime > 0.0f) return nullptr;
    return Shown(lobby.goldBoostButton) ? lobby.goldBoostButton : nullptr;
}

const engine::Button* GoldBonusPolicy::Next(bool& waiting) {
    waiting = false;
    const GoldBonusUIController* panel = GoldBonusUIController::Instance;
    if (!panel || !panel->IsVisible()) {
        triedVideo = false;
        shownFrames = 0;
        return nullptr;
    }
    visited = true;
    // A person looks at a panel before pressing it (and a press in the frame it opens would
    // reach what lies beneath: the pointer meets the layout last drawn).
    if (++shownFrames < kLookFrames || VideoOnItsWay() || !panel->AcceptsInput()) {
        waiting = true;
        return nullptr;
    }
    if (!triedVideo && Shown(panel->adButton)) {
        triedVideo = true;
        return panel->adButton;
    }
    return panel->closeButton;
}

}  // namespace qs::app
