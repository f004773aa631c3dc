#pragma once

#include <vector>

namespace engine {
class Button;
}

namespace qs {
class UserData;
}

namespace qs::app {

// The built-in player on the tank screens: it closes tank unlock popups, buys a gem tank that
// is stronger than every tank it has once the gems suffice, uses its strongest tank as the main
// tank, opens the second sub-tank slot when it can pay for it, and fills both slots with its
// strongest other tanks. It only names the control to press next; the player presses it.
class TankScreensPolicy {
public:
    // How the player ranks the tanks, weakest first.
    static const std::vector<int>& StrengthOrder();
    static int Strength(int tankIndex);
    // The main tank it wants: the strongest it owns, or a stronger gem tank it can pay for now.
    static int WantedMainTank(const UserData& data);
    // The tank it wants in `slot`: the strongest owned tank that is neither the main tank nor in
    // the other slot; -1 when there is none.
    static int WantedSubTank(const UserData& data, int slot);
    // Whether the second slot should be bought now.
    static bool WantsSecondSlot(const UserData& data);

    // The next press on the unlock popup, the shop or the sub-tank panel, or in the lobby the
    // control that leads there; nullptr when nothing on these screens is due.
    const engine::Button* NextPress();
    // The control NextPress named was pressed.
    void Pressed();
    // Off: it leaves the record's tank and sub tanks as they are (it still closes unlock popups).
    bool choosesTanks = true;
    // A battle started: the lobby's visits to these screens count from zero again.
    void OnBattleStarted() { visits = 0; }

private:
    const engine::Button* InShop();
    const engine::Button* InSubTankPanel();
    const engine::Button* InLobby();
    // Screens opened from the lobby since the last battle: a plan that cannot be carried out
    // gives up after a few tries instead of going round for ever.
    int visits = 0;
    bool fromLobby = false;  // NextPress named a lobby control
};

}  // namespace qs::app
