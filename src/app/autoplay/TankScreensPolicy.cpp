/*
 * Decides which button the built-in player presses next on the unlock popup, the shop, the
 * sub-tank panel and the lobby, judging by the saved tanks, gems and slots. NextPress finds the
 * open screen and hands over to its helper, which works out the wanted tank afresh and returns one
 * button, so a plan spans many calls without being stored. Only the lobby visits are remembered:
 * NextPress notes that it named a lobby control, and Pressed must follow the real press for the
 * visit to count.
 */
#include "app/autoplay/TankScreensPolicy.h"

#include <algorithm>

#include "core/NConstants.h"
#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "lobby/MainUIController.h"
#include "lobby/ShopUIController.h"
#include "lobby/SubTankUIController.h"
#include "lobby/TankUnlockUIController.h"

namespace qs::app {
namespace {

using Tank = UserConfig::TankType;
using State = ShopUIController::UnlockState;
constexpr int kMaxVisits = 4;

bool Usable(const engine::Button* b) { return b && b->gameObject().activeInHierarchy(); }
bool Open(const PanelController* p) { return p && p->IsVisible() && p->AcceptsInput(); }

}  // namespace

const std::vector<int>& TankScreensPolicy::StrengthOrder() {
    static const std::vector<int> order = [] {
        std::vector<int> o;
        for (Tank t : {Tank::Destroyer, Tank::DestroyerMk2, Tank::Gatling, Tank::Mammoth, Tank::GatlingMk2,
                       Tank::MammothMk2, Tank::Tesla, Tank::BlazeTank, Tank::Frost, Tank::Plasma, Tank::PhotonCruiser,
                       Tank::BattleShip, Tank::Sonic})
            o.push_back(static_cast<int>(t));
        return o;
    }();
    return order;
}

// The rank is the position in StrengthOrder: Destroyer gives 0, Tesla 6, Sonic 12. An index
// outside the list gives -1 and so loses to every ranked tank.
int TankScreensPolicy::Strength(int tankIndex) {
    const auto& order = StrengthOrder();
    const auto it = std::find(order.begin(), order.end(), tankIndex);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

// Starts from the selected tank, so only a strictly stronger one replaces it. With Tesla (6)
// selected, an unlocked Gatling (2) changes nothing, while an affordable Frost (8) is returned
// unless something stronger is within reach too.
int TankScreensPolicy::WantedMainTank(const UserData& data) {
    int best = data.selectedTankIndex;
    for (int t : StrengthOrder()) {
        const State state = ShopUIController::GetUnlockState(data, t);
        const bool affordable = state == State::Locked_Gem && data.gem >= ShopUIController::UnlockFigure(t);
        if ((state == State::Unlocked || affordable) && Strength(t) > Strength(best)) best = t;
    }
    return best;
}

int TankScreensPolicy::WantedSubTank(const UserData& data, int slot) {
    const int other = slot == 0 ? data.secondSubTankIndex : data.firstSubTankIndex;
    int best = -1;
    for (int t : StrengthOrder()) {
        if (!ShopUIController::IsTankUnlocked(data, t) || t == data.selectedTankIndex || t == other) continue;
        if (Strength(t) > Strength(best)) best = t;
    }
    return best;
}

// The main tank comes first: while a stronger one is wanted, no gems go to the slot.
bool TankScreensPolicy::WantsSecondSlot(const UserData& data) {
    return data.isFirstSlotUnlock && !data.isSecondSlotUnlock && data.gem >= NConstants::secondSubTankSlotCost &&
           WantedMainTank(data) == data.selectedTankIndex;
}

// Clearing the flag keeps a second call from counting the same visit twice.
void TankScreensPolicy::Pressed() {
    if (fromLobby) ++visits;
    fromLobby = false;
}

// The popup is checked before choosesTanks, so it is closed even when the tank choice is off.
const engine::Button* TankScreensPolicy::NextPress() {
    fromLobby = false;
    if (TankUnlockUIController* unlock = TankUnlockUIController::Instance; Open(unlock)) return unlock->okButton;
    if (!choosesTanks) return nullptr;
    if (Open(ShopUIController::Instance)) return InShop();
    if (Open(SubTankUIController::Instance)) return InSubTankPanel();
    if (Open(MainUIController::Instance)) return InLobby();
    return nullptr;
}

const engine::Button* TankScreensPolicy::InShop() {
    ShopUIController& shop = *ShopUIController::Instance;
    const UserData& data = UserData::Instance();
    const int wanted = shop.isMainTankUI ? WantedMainTank(data) : WantedSubTank(data, shop.subTankIndex);
    if (wanted < 0) return shop.closeButton;
    // Named again on later calls until currIndex reaches the wanted tank.
    if (shop.currIndex != wanted) return shop.rightButton;
    if (Usable(shop.gemPurchaseButton)) return shop.gemPurchaseButton;
    if (Usable(shop.useButton) && !(shop.inUseControl && shop.inUseControl->activeInHierarchy())) return shop.useButton;
    return shop.closeButton;
}

const engine::Button* TankScreensPolicy::InSubTankPanel() {
    SubTankUIController& panel = *SubTankUIController::Instance;
    const UserData& data = UserData::Instance();
    if (WantsSecondSlot(data) && Usable(panel.lockedTab)) return panel.lockedTab;
    for (int slot = 0; slot < SubTankUIController::kSlotCount; ++slot) {
        if (!SubTankUIController::IsSlotOpen(data, slot)) continue;
        const int wanted = WantedSubTank(data, slot);
        const int now = SubTankUIController::SlotTank(data, slot);
        // Only a strict gain counts: Tesla (6) replaces Gatling (2), but an equal or weaker tank
        // leaves the slot alone.
        if (wanted < 0 || Strength(wanted) <= Strength(now)) continue;
        if (panel.selectedIndex != slot) return panel.tabs[static_cast<size_t>(slot)];
        return Usable(panel.addButton) ? panel.addButton : panel.changeButton;
    }
    return panel.closeButton;
}

const engine::Button* TankScreensPolicy::InLobby() {
    // After four visits the lobby names nothing more until OnBattleStarted resets the count.
    if (visits >= kMaxVisits) return nullptr;
    MainUIController& lobby = *MainUIController::Instance;
    const UserData& data = UserData::Instance();
    if (WantedMainTank(data) != data.selectedTankIndex && Usable(lobby.shopButton)) {
        fromLobby = true;
        return lobby.shopButton;
    }
    // The same tests as in InSubTankPanel, so the panel is not opened just to be closed again.
    bool slotWork = WantsSecondSlot(data);
    for (int slot = 0; slot < SubTankUIController::kSlotCount; ++slot) {
        if (!SubTankUIController::IsSlotOpen(data, slot)) continue;
        const int wanted = WantedSubTank(data, slot);
        if (wanted >= 0 && Strength(wanted) > Strength(SubTankUIController::SlotTank(data, slot))) slotWork = true;
    }
    if (!slotWork) return nullptr;
    // The first usable control of either slot will do, since InSubTankPanel picks the slot itself.
    for (int slot = 0; slot < SubTankUIController::kSlotCount; ++slot) {
        for (const engine::Button* b : {lobby.subTankAddButtons[static_cast<size_t>(slot)],
                                        lobby.subTankChangeButtons[static_cast<size_t>(slot)]}) {
            if (Usable(b)) {
                fromLobby = true;
                return b;
            }
        }
    }
    return nullptr;
}

}  // namespace qs::app
