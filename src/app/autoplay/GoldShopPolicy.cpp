#include "app/autoplay/GoldShopPolicy.h"

#include "app/autoplay/OfflineGoldPolicy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "lobby/GoldAndGemUIController.h"
#include "shell/GoldShopUIController.h"

namespace qs::app {
namespace {
bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
}  // namespace

const engine::Button* GoldShopPolicy::NextInLobby() const {
    if (visited) return nullptr;
    const GoldAndGemUIController* bar = GoldAndGemUIController::Instance;
    // The badge is what tells a player the free gems are there.
    if (!bar || !bar->IsShown() || !Shown(bar->gemBonusNotiImage) || !Shown(bar->gemButton)) return nullptr;
    return GoldShopUIController::Instance ? bar->gemButton : nullptr;
}

const engine::Button* GoldShopPolicy::Next(bool& waiting) {
    waiting = false;
    const GoldShopUIController* shop = GoldShopUIController::Instance;
    if (!shop || !shop->IsVisible()) {
        triedVideo = false;
        shownFrames = 0;
        return nullptr;
    }
    visited = true;
    // A person looks at a panel before pressing it (and a press in the frame it opens would
    // reach what lies beneath: the pointer meets the layout last drawn). The strip scrolls in.
    if (++shownFrames < kLookFrames || VideoOnItsWay() || !shop->AcceptsInput()) {
        waiting = true;
        return nullptr;
    }
    const engine::Button* free = shop->gemPurchaseButton[0];
    if (!triedVideo && free && free->interactable && Shown(free)) {
        triedVideo = true;
        return free;
    }
    return shop->closeButton;
}

}  // namespace qs::app
