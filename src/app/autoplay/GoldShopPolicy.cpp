#include "app/autoplay/GoldShopPolicy.h"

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
    if (visit.visited || !GoldShopUIController::Instance) return nullptr;
    const GoldAndGemUIController* bar = GoldAndGemUIController::Instance;
    // The badge is what tells a player the free gems are there.
    if (!bar || !bar->IsShown() || !Shown(bar->gemBonusNotiImage) || !Shown(bar->gemButton)) return nullptr;
    return bar->gemButton;
}

const engine::Button* GoldShopPolicy::Next(bool& waiting) {
    const GoldShopUIController* shop = GoldShopUIController::Instance;
    const bool shown = shop && shop->IsVisible();
    // The strip scrolls in while the visit looks.
    return visit.Next(shown, shown && shop->AcceptsInput(), shown ? shop->gemPurchaseButton[0] : nullptr,
                      shown ? shop->closeButton : nullptr, waiting);
}

}  // namespace qs::app
