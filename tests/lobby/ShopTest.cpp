/*
 * Checks how tanks are unlocked, bought and assigned as main or escort tanks. The first tests take
 * the static shop rules on their own, with tables of lock kinds and video counts. The fixture then
 * wires the lobby, shop, sub-tank panel and popups into one world, and the tests move between them
 * with taps and the back key. The screens share the single UserData instance, so a test prepares
 * that record, acts on a screen, and compares the record, its stored copy and the visible
 * controls. The shop has two modes, main tank and escort, and the mode decides what using a tank
 * changes and which screen comes back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LobbyScene.h"
#include "battle/InGameManager.h"
#include "core/NConstants.h"
#include "engine/scene/GameObject.h"
#include "lobby/AbilityBadge.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/ShopUIController.h"
#include "lobby/SubTankUIController.h"
#include "lobby/TankUnlockUIController.h"
#include "shell/PopupUIController.h"

namespace qs {
namespace {

using test::LobbyScene;
using Tank = UserConfig::TankType;
using State = ShopUIController::UnlockState;
using Ability = UserConfig::AbilityType;

// The figure's meaning depends on the kind: a stage number for Locked_Stage, a number of videos
// for Locked_Ads and a price for Locked_Gem.
TEST(ShopRulesTest, EveryTankHasItsLockKindAndFigure) {
    const struct {
        Tank tank;
        State kind;
        int figure;
    } cases[] = {
        {Tank::Destroyer, State::Unlocked, 0},       {Tank::DestroyerMk2, State::Locked_Stage, 4},
        {Tank::Gatling, State::Locked_Ads, 50},      {Tank::GatlingMk2, State::Locked_Ads, 100},
        {Tank::Mammoth, State::Locked_Stage, 8},     {Tank::MammothMk2, State::Locked_Stage, 15},
        {Tank::Tesla, State::Locked_Gem, 500},       {Tank::Plasma, State::Locked_Gem, 1000},
        {Tank::PhotonCruiser, State::Locked_Gem, 2000}, {Tank::Sonic, State::Locked_Mode, 1},
        {Tank::BattleShip, State::Locked_Gem, 2500}, {Tank::BlazeTank, State::Locked_Gem, 1500},
        {Tank::Frost, State::Locked_Gem, 1500},
    };
    // Lock kind and figure depend on the tank index alone; only GetUnlockState reads a record, and
    // this one is a new player's.
    UserData fresh;
    fresh.InitializeData();
    for (const auto& c : cases) {
        const int i = static_cast<int>(c.tank);
        EXPECT_EQ(ShopUIController::LockKind(i), c.kind) << i;
        EXPECT_EQ(ShopUIController::UnlockFigure(i), c.figure) << i;
        // A new record owns 0, 8, 11 and 12 whatever their lock kind.
        const bool owned = i == 0 || i == 8 || i == 11 || i == 12;
        // Ownership wins over the lock kind: PhotonCruiser (8) is a 2000 gem tank, yet a new
        // record reports it as unlocked.
        EXPECT_EQ(ShopUIController::GetUnlockState(fresh, i), owned ? State::Unlocked : c.kind) << i;
    }
    // There are 13 tanks, 0 to 12, and paging wraps at both ends.
    EXPECT_EQ(ShopUIController::PrevIndex(0), 12);
    EXPECT_EQ(ShopUIController::NextIndex(12), 0);
    EXPECT_EQ(ShopUIController::NextIndex(4), 5);
}

// The video tanks unlock at or above their count: a count that jumped past 50 or 100 between two
// checks (two videos at once, a record from another device) still unlocks them.
TEST(ShopRulesTest, VideoTanksUnlockAtOrAboveTheirCount) {
    // gatlingBefore says whether the first video tank was already owned. With 130 views and
    // Gatling owned, only GatlingMk2 is new; with 100 views and neither owned, both unlock in one
    // call.
    const struct {
        int views;
        bool gatlingBefore;
        std::vector<Tank> unlocked;
    } cases[] = {
        {37, false, {}},
        {49, false, {}},
        {50, false, {Tank::Gatling}},
        {51, false, {Tank::Gatling}},
        {99, true, {}},
        {100, false, {Tank::Gatling, Tank::GatlingMk2}},
        {130, true, {Tank::GatlingMk2}},
    };
    for (const auto& c : cases) {
        UserData data;
        data.InitializeData();
        data.adViewCount = c.views;
        data.isTankUnlocked[2] = c.gatlingBefore;
        // The returned list is compared in order, Gatling before GatlingMk2, and names only the
        // tanks this call unlocked.
        EXPECT_EQ(ShopUIController::UnlockByAdViewCount(data), c.unlocked) << c.views;
        for (Tank t : c.unlocked) EXPECT_TRUE(data.isTankUnlocked[static_cast<size_t>(t)]) << c.views;
        // The call sets the unlock flags itself, so repeating it with the same count must report
        // nothing, or the same tank would be announced again.
        EXPECT_TRUE(ShopUIController::UnlockByAdViewCount(data).empty()) << "once only, " << c.views;
    }
}

// The shop, the sub-tank panel, the unlock popup, the message popup, the lobby and the bar.
class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        UserData& data = UserData::Instance();
        // Starts with no gems, so a test that buys something sets its own balance. The first
        // escort slot is open, and the second is left to the tests that need it.
        data.gem = 0;
        data.currentStage = 10;
        data.isFirstSlotUnlock = true;
        bar = GoldAndGemUIController::Build(s.world);
        PopupUIController::Build(s.world);
        main = MainUIController::Build(s.world, false);
        main->startWave = [](int, int, bool) {};
        shop = ShopUIController::Build(s.world);
        // These callbacks stand where the lobby's 3D display would be told what to show, and
        // record what they are given for the tests to read.
        shop->selectTank = [this](int i) { shownTanks.push_back(i); };
        shop->placeSubTanks = [this](bool on) { subTanksShown = on; };
        panel = SubTankUIController::Build(s.world);
        // The panel takes over the shop's callbacks, so both screens write to the same record. The
        // shop's must be set before this, or empty ones would be copied.
        panel->selectTank = shop->selectTank;
        panel->placeSubTanks = shop->placeSubTanks;
        unlock = TankUnlockUIController::Build(s.world);
        s.Frame(3);
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    // Presses through the UI at the button's centre, so the button has to be visible and
    // reachable. A failed ASSERT ends this helper, not the test that called it.
    void Tap(const engine::Button* button) {
        ASSERT_TRUE(button && button->gameObject().activeInHierarchy());
        const glm::vec2 at = MainUIController::ScreenCentreOf(button);
        s.ui.HandlePointer({engine::PointerEvent::Kind::Down, 0, at});
        s.ui.HandlePointer({engine::PointerEvent::Kind::Up, 0, at});
    }
    static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    std::string Text(const engine::Component* c) { return LobbyScene::TextOf(c); }
    // Opens in main tank mode and jumps straight to a tank. Setting currIndex does not redraw
    // anything, so RefreshTankUI has to follow; the frames then let the panel settle before a tap.
    void OpenShopAt(int index) {
        shop->SetOnUI(true);
        shop->currIndex = index;
        shop->RefreshTankUI();
        s.Frame(20);
    }

    LobbyScene s;
    GoldAndGemUIController* bar = nullptr;
    MainUIController* main = nullptr;
    ShopUIController* shop = nullptr;
    SubTankUIController* panel = nullptr;
    TankUnlockUIController* unlock = nullptr;
    std::vector<int> shownTanks;
    // Starts as true, so reading false after the shop opens proves that the callback was called.
    bool subTanksShown = true;
};

TEST_F(ShopTest, PagingWrapsAndEachLockKindShowsItsControls) {
    // Below the first video tank's 50, so Gatling stays locked and has progress to show.
    UserData::Instance().adViewCount = 37;
    main->OpenShop();
    s.Frame(20);
    EXPECT_TRUE(shop->IsVisible());
    EXPECT_FALSE(main->IsVisible());
    EXPECT_FALSE(subTanksShown);
    EXPECT_EQ(shop->currIndex, 0);
    EXPECT_TRUE(Shown(shop->useButton));
    EXPECT_FALSE(Shown(shop->abilityIcons[0])) << "the Destroyer has no abilities of its own";

    // One step left from tank 0 wraps to 12; the two steps right that follow go through 0 to 1.
    Tap(shop->leftButton);
    s.Frame(2);
    EXPECT_EQ(shop->currIndex, 12);
    EXPECT_EQ(shownTanks.back(), 12);
    EXPECT_EQ(Text(shop->nameText), "Rime");
    Tap(shop->rightButton);
    Tap(shop->rightButton);
    s.Frame(2);
    EXPECT_EQ(shop->currIndex, 1);
    EXPECT_TRUE(Shown(shop->stageLockGroup));
    EXPECT_FALSE(Shown(shop->useButton));
    EXPECT_EQ(Text(shop->stageLockText), "Clear stage 4 to unlock");
    EXPECT_EQ(shop->abilityIcons[0]->shown, Ability::MultiShot);

    Tap(shop->rightButton);  // Gatling: the video count
    s.Frame(2);
    EXPECT_TRUE(Shown(shop->videoLockGroup));
    EXPECT_FALSE(Shown(shop->stageLockGroup));
    EXPECT_EQ(Text(shop->videoProgressText), "37 / 50");
    EXPECT_EQ(Text(shop->videoRequirementText), "Watch 50 videos to unlock");

    // The research tank borrows the stage lock's group with its own text, and it must offer
    // neither of the gem buttons.
    shop->currIndex = static_cast<int>(Tank::Sonic);
    shop->RefreshTankUI();
    s.Frame(2);
    EXPECT_TRUE(Shown(shop->stageLockGroup));
    EXPECT_EQ(Text(shop->stageLockText), "Unlocked by research");
    EXPECT_FALSE(Shown(shop->gemPurchaseButton));
    EXPECT_FALSE(Shown(shop->noGemButton));

    shop->currIndex = static_cast<int>(Tank::MammothMk2);
    shop->RefreshTankUI();
    EXPECT_EQ(shop->abilityIcons[0]->shown, Ability::DoubleShot);
    EXPECT_EQ(shop->abilityIcons[1]->shown, Ability::SwarmMissile);
}

TEST_F(ShopTest, AGemTankIsBoughtOnceForItsPriceAndTooFewGemsChangeNothing) {
    UserData& data = UserData::Instance();
    // One gem short of the Tesla's 500, to test the edge of the price check.
    data.gem = 499;
    OpenShopAt(static_cast<int>(Tank::Tesla));
    EXPECT_TRUE(Shown(shop->noGemButton));
    EXPECT_FALSE(Shown(shop->gemPurchaseButton));
    EXPECT_EQ(Text(shop->noGemPriceText), "500");
    // Calls the purchase directly, past the hidden button: the rule itself must refuse and leave
    // the gems alone.
    EXPECT_FALSE(shop->BuyTank());
    EXPECT_EQ(data.gem, 499);
    Tap(shop->noGemButton);
    s.Frame(20);
    PopupUIController* popup = PopupUIController::Instance();
    ASSERT_TRUE(popup->IsVisible());
    EXPECT_EQ(Text(popup->titleText), "Not enough gems");
    Tap(popup->cancelButton);
    s.Frame(20);

    // Twice the price on purpose: if the second press also bought, the balance would end at 0
    // instead of 500.
    data.gem = 1000;
    shop->RefreshTankUI();
    s.Frame(2);
    ASSERT_TRUE(Shown(shop->gemPurchaseButton));
    // Two presses in one frame, as a double tap delivers them: one purchase.
    const glm::vec2 at = MainUIController::ScreenCentreOf(shop->gemPurchaseButton);
    // Sends the events by hand because Tap requires a visible button, and the first purchase hides
    // this one.
    for (int i = 0; i < 2; ++i) {
        s.ui.HandlePointer({engine::PointerEvent::Kind::Down, 0, at});
        s.ui.HandlePointer({engine::PointerEvent::Kind::Up, 0, at});
    }
    EXPECT_EQ(data.gem, 500);
    EXPECT_TRUE(data.isTankUnlocked[6]);
    EXPECT_TRUE(Shown(shop->useButton));
    EXPECT_FALSE(Shown(shop->gemPurchaseButton));
    // Saved at once.
    EXPECT_EQ(UserData::PeekStoredRecord().decoded.record->gem, 500);

    // Exactly the price leaves nothing.
    shop->currIndex = static_cast<int>(Tank::Tesla) + 1;  // Plasma, 1000
    // BuyTank works on currIndex, so no refresh is needed before this direct call.
    data.gem = 1000;
    EXPECT_TRUE(shop->BuyTank());
    EXPECT_EQ(data.gem, 0);
}

TEST_F(ShopTest, UsingTheTankOfASlotAsMainTankEmptiesThatSlot) {
    UserData& data = UserData::Instance();
    // Both slots are filled with tanks a new player owns, and the tank about to become the main
    // one sits in the second.
    data.isSecondSlotUnlock = true;
    data.firstSubTankIndex = 11;
    data.secondSubTankIndex = 12;
    OpenShopAt(12);
    Tap(shop->useButton);
    s.Frame(20);
    EXPECT_EQ(data.selectedTankIndex, 12);
    // Only the slot that held the tank is emptied, to -1; the other escort stays. This keeps one
    // tank from being main and escort at once.
    EXPECT_EQ(data.firstSubTankIndex, 11);
    EXPECT_EQ(data.secondSubTankIndex, -1);
    EXPECT_EQ(UserData::PeekStoredRecord().decoded.record->selectedTankIndex, 12);
    EXPECT_FALSE(shop->IsVisible());
    EXPECT_TRUE(main->IsVisible());
    EXPECT_TRUE(subTanksShown);
    EXPECT_EQ(shownTanks.back(), 12) << "the new main tank stays on show";
    EXPECT_EQ(shop->defaultIndex, 12);
}

TEST_F(ShopTest, SubTankModeRefusesTanksInUseAndFillsTheSlot) {
    UserData& data = UserData::Instance();
    // Tank 8 is the main tank and 11 the second escort, which leaves the first slot empty and two
    // tanks that must be refused for it.
    data.selectedTankIndex = 8;
    data.isSecondSlotUnlock = true;
    data.secondSubTankIndex = 11;
    // Slots are counted from 0 in code, so this is the first one.
    main->OpenSubTank(0);
    s.Frame(20);
    ASSERT_TRUE(panel->IsVisible());
    EXPECT_TRUE(Shown(panel->addButton));
    EXPECT_TRUE(Shown(panel->infoGroup));
    Tap(panel->addButton);
    s.Frame(20);
    ASSERT_TRUE(shop->IsVisible());
    EXPECT_FALSE(shop->isMainTankUI);
    EXPECT_EQ(shop->currIndex, 0) << "an empty slot starts on the first tank";
    EXPECT_EQ(Text(shop->titleText), "Choose escort");
    for (int inUse : {8, 11}) {
        shop->currIndex = inUse;
        shop->RefreshTankUI();
        EXPECT_TRUE(Shown(shop->inUseControl)) << inUse;
        // Called directly so that the rule is tested and not just the button: the shop stays open
        // and the slot stays at -1.
        shop->UseTank();
        EXPECT_TRUE(shop->IsVisible()) << inUse;
        EXPECT_EQ(data.firstSubTankIndex, -1) << inUse;
    }
    // Tank 12 is owned and used nowhere, so it can be taken.
    shop->currIndex = 12;
    shop->RefreshTankUI();
    EXPECT_FALSE(Shown(shop->inUseControl));
    Tap(shop->useButton);
    s.Frame(20);
    EXPECT_EQ(data.firstSubTankIndex, 12);
    EXPECT_EQ(UserData::PeekStoredRecord().decoded.record->firstSubTankIndex, 12);
    EXPECT_FALSE(shop->IsVisible());
    EXPECT_TRUE(panel->IsVisible()) << "back to the sub-tank panel, not the lobby";
    EXPECT_FALSE(main->IsVisible());
    // The panel comes back on the slot that was just filled, with "change" in place of "add".
    EXPECT_EQ(panel->selectedIndex, 0);
    EXPECT_TRUE(Shown(panel->changeButton));
    EXPECT_EQ(Text(panel->tankNameText), "Rime");
    EXPECT_EQ(panel->abilityIcons[0]->shown, Ability::Icicle);

    // Closing goes back to the lobby with both controls of the filled slots showing "change".
    s.back.HandleBackPress();
    s.Frame(20);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(main->IsVisible());
    EXPECT_TRUE(Shown(main->subTankChangeButtons[0]));
    EXPECT_TRUE(Shown(main->subTankChangeButtons[1]));
    EXPECT_FALSE(Shown(main->subTankAddButtons[0]));
}

TEST_F(ShopTest, TheBackKeyLeavesTheShopForWhereItWasOpenedFrom) {
    main->OpenShop();
    s.Frame(20);
    s.back.HandleBackPress();
    s.Frame(20);
    EXPECT_FALSE(shop->IsVisible());
    EXPECT_TRUE(main->IsVisible());
    EXPECT_FALSE(shop->isFire);

    // The second slot is still closed in this test, and the panel can be opened on it all the
    // same.
    main->OpenSubTank(1);
    s.Frame(5);
    panel->OpenShop();  // slot 2 is closed: no way into the shop for it
    EXPECT_FALSE(shop->IsVisible());
    // Moving to the open first slot makes the same call work, so the refusal came from the slot
    // and not from the panel.
    panel->SetSlotUI(0);
    panel->OpenShop();
    s.Frame(20);
    ASSERT_TRUE(shop->IsVisible());
    s.back.HandleBackPress();
    s.Frame(20);
    EXPECT_FALSE(shop->IsVisible());
    // In escort mode the shop was opened from the panel, so back returns there; the lobby needs
    // another step.
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(main->IsVisible());
}

TEST_F(ShopTest, TheSecondSlotIsSoldForItsGemsOnlyWhenTheyAreThere) {
    UserData& data = UserData::Instance();
    // One gem below the slot's price of 500, so the tap must lead to the not-enough message and
    // change nothing.
    data.gem = 499;
    main->OpenSubTank(0);
    s.Frame(20);
    EXPECT_TRUE(Shown(panel->lockedTab));
    // The selected tab is the one that cannot be pressed. After the purchase the selection moves
    // to the second slot and the two tabs swap.
    EXPECT_FALSE(panel->tabs[0]->interactable);
    Tap(panel->lockedTab);
    s.Frame(20);
    PopupUIController* popup = PopupUIController::Instance();
    ASSERT_TRUE(popup->IsVisible());
    EXPECT_EQ(Text(popup->titleText), "Not enough gems");
    Tap(popup->cancelButton);
    s.Frame(20);
    EXPECT_FALSE(data.isSecondSlotUnlock);
    EXPECT_EQ(data.gem, 499);

    data.gem = 500;
    // With enough gems the same tap asks first, and the slot is paid for when OK is pressed.
    Tap(panel->lockedTab);
    s.Frame(20);
    ASSERT_TRUE(popup->IsVisible());
    EXPECT_EQ(Text(popup->titleText), "Second escort slot");
    Tap(popup->okButton);
    s.Frame(20);
    EXPECT_TRUE(data.isSecondSlotUnlock);
    EXPECT_EQ(data.gem, 0);
    EXPECT_TRUE(UserData::PeekStoredRecord().decoded.record->isSecondSlotUnlock);
    EXPECT_FALSE(Shown(panel->lockedTab));
    EXPECT_EQ(panel->selectedIndex, 1);
    EXPECT_FALSE(panel->tabs[1]->interactable);
    EXPECT_TRUE(panel->tabs[0]->interactable);
    EXPECT_FALSE(SubTankUIController::BuySecondSlot(data)) << "bought once";
}

// A closed slot shows neither control, an open empty one (-1) shows "add" and an open filled one
// "change". The last row has both slots open with only the second filled, giving "add" then
// "change".
TEST_F(ShopTest, LobbySubTankControlsFollowTheSlots) {
    const struct {
        bool open1, open2;
        int first, second;
        bool add1, change1, add2, change2;
    } cases[] = {
        {false, false, -1, -1, false, false, false, false},
        {true, false, -1, -1, true, false, false, false},
        {true, false, 11, -1, false, true, false, false},
        {true, true, 11, -1, false, true, true, false},
        {true, true, -1, 12, true, false, false, true},
    };
    UserData& data = UserData::Instance();
    for (const auto& c : cases) {
        data.isFirstSlotUnlock = c.open1;
        data.isSecondSlotUnlock = c.open2;
        data.firstSubTankIndex = c.first;
        data.secondSubTankIndex = c.second;
        main->RefreshSubTankUI();
        // Reads each button's own flag, which RefreshSubTankUI sets, so the result does not depend
        // on its parents being visible.
        EXPECT_EQ(main->subTankAddButtons[0]->gameObject().activeSelf(), c.add1);
        EXPECT_EQ(main->subTankChangeButtons[0]->gameObject().activeSelf(), c.change1);
        EXPECT_EQ(main->subTankAddButtons[1]->gameObject().activeSelf(), c.add2);
        EXPECT_EQ(main->subTankChangeButtons[1]->gameObject().activeSelf(), c.change2);
    }
}

TEST_F(ShopTest, UnlockPopupsShowOneAtATimeWithTheTanksName) {
    // 100 views reach both video tanks at once, which puts two popups in line.
    UserData::Instance().adViewCount = 100;
    main->CheckAdReward(0.5f);
    // 0.2 s is still inside the 0.5 s delay; the further second passes it.
    s.Seconds(0.2f);
    EXPECT_FALSE(unlock->IsVisible()) << "waits its delay";
    s.Seconds(1.0f);
    ASSERT_TRUE(unlock->IsVisible());
    EXPECT_EQ(unlock->shownType, Tank::Gatling);
    EXPECT_EQ(Text(unlock->nameText), "Hailstorm is ready in your tank hangar.");
    // Closing the first popup brings up the next one. The back key closes the first and the OK
    // button the second, so both ways out are covered.
    s.back.HandleBackPress();
    s.Frame(30);
    ASSERT_TRUE(unlock->IsVisible());
    EXPECT_EQ(unlock->shownType, Tank::GatlingMk2);
    Tap(unlock->okButton);
    s.Frame(30);
    EXPECT_FALSE(unlock->IsVisible());
    EXPECT_TRUE(UserData::PeekStoredRecord().decoded.record->isTankUnlocked[3]);

    // A stage clear's unlock waits for the lobby; after a game over nothing is shown.
    auto* game = s.world.CreateObject("InGameManager")->AddComponent<InGameManager>();
    // One flag per stage tank; only the middle one is set, which leads to the Mammoth and picture
    // 1.
    game->IsTankStageUnlock = {false, true, false};
    game->isGameOverPrevPlay = true;
    // The refusal after a game over leaves the flag set, which is why the same unlock can still be
    // shown once isGameOverPrevPlay is false.
    EXPECT_FALSE(unlock->ShowPendingStageUnlock());
    game->isGameOverPrevPlay = false;
    EXPECT_TRUE(unlock->ShowPendingStageUnlock());
    EXPECT_EQ(unlock->shownType, Tank::Mammoth);
    EXPECT_EQ(unlock->shownPicture, 1);
    // Showing the popup clears the flag, so asking again finds nothing pending.
    EXPECT_FALSE(game->IsTankStageUnlock[1]);
    EXPECT_FALSE(unlock->ShowPendingStageUnlock());
}

}  // namespace
}  // namespace qs
