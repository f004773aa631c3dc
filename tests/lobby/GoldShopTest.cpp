// The gold shop, the boost offers and the time tickets in a headless lobby: what each control
// pays and costs, the free-gem cooldown and its badge, and the "too few gems" detour.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "LobbyScene.h"
#include "core/NConstants.h"
#include "core/UserData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/GoldBonusUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/OfflineGoldUIController.h"
#include "lobby/ShopUIController.h"
#include "lobby/TankUnlockUIController.h"
#include "lobby/TimeTicketUIController.h"
#include "shell/GoldShopUIController.h"
#include "shell/PopupUIController.h"
#include "shell/ShellSetup.h"

namespace qs {
namespace {

// The default member initialisers run in declaration order after the LobbyScene base, so the world
// exists before the first Build call. The constructor body runs last: the panels are already built
// when the income settings are written, and the two frames after that are the first ones run with
// them.
struct ShopScene : test::LobbyScene {
    GoldAndGemUIController* bar = GoldAndGemUIController::Build(world);
    ShellSetup::Panels panels = ShellSetup::BuildPanels(world);
    GoldShopUIController* shop = GoldShopUIController::Build(world);
    TimeTicketUIController* ticket = TimeTicketUIController::Build(world);
    GoldBonusUIController* boost = GoldBonusUIController::Build(world);
    ShopScene() {
        // LobbyScene has already registered the address of config as the current configuration, so
        // writing the fields here is enough and no second SetInstance is needed.
        config.cubeDefaultGold = 10.0f;
        config.offlineGoldCubeCount = 100;
        config.defaultGoldMultiply = 1.0f;
        config.upgrade_tank_gold = 0.1f;
        config.offlineGoldMgn = 1.0f;
        Frame(2);
    }
    // Reads the image on the currency bar and not on the shop, so the badge can be checked while
    // the shop is closed.
    bool Badge() const { return bar->gemBonusNotiImage->gameObject().activeSelf(); }
    bool FreeGemsOffered() const { return shop->gemPurchaseButton[0]->interactable; }
    // Presses "Yes" on the popup.
    void AnswerYes() {
        // Calls the click handler directly without a pointer event, so it works wherever the
        // button stands. The two frames let the panels react before the caller looks at them.
        panels.popup->okButton->onClick.Invoke();
        Frame(2);
    }
};

TEST(GoldShopRules, CooldownShowsTheMinutesAndSecondsParts) {
    using std::chrono::seconds;
    // Minutes are the part within the hour: 3725 s is 1 h 2 min 5 s and reads "02:05", the hour
    // being dropped. A time already past, such as -5, reads as zero.
    const struct {
        long long left;
        const char* text;
    } cases[] = {{180, "03:00"}, {179, "02:59"}, {61, "01:01"}, {0, "00:00"}, {-5, "00:00"}, {3725, "02:05"}};
    for (const auto& c : cases) EXPECT_EQ(GoldShopUIController::CooldownText(seconds(c.left)), c.text) << c.left;
}

TEST(GoldShop, FreeGemsComeEveryThreeMinutesAndTheBadgeFollowsWithTheShopClosed) {
    ShopScene scene;
    UserData& data = UserData::Instance();
    EXPECT_TRUE(scene.FreeGemsOffered()) << "a fresh player has the offer at once";
    EXPECT_TRUE(scene.Badge());
    // Taken before the video so that the test holds for whatever gem count a fresh record starts
    // with.
    const int gems = data.gem;
    const std::int64_t saves = UserData::SaveCount();
    scene.shop->SetOnUI(false);
    scene.Frame();
    // Two calls in a row must add gemCount[0] once. The handler has to check the cooldown itself,
    // because a direct call goes round the button's interactable flag.
    scene.shop->WatchFreeGemVideo();
    scene.shop->WatchFreeGemVideo();  // covered now: pays nothing more
    EXPECT_EQ(data.gem, gems + NConstants::gemCount[0]);
    EXPECT_GT(UserData::SaveCount(), saves);
    EXPECT_FALSE(scene.FreeGemsOffered());
    EXPECT_FALSE(scene.Badge());
    EXPECT_TRUE(scene.shop->notYetAdTimeUI->activeSelf());
    const std::string shown = scene.shop->adTimeText->text();
    // Two texts are accepted because the clock may pass a second boundary between the payout and
    // the label's refresh.
    EXPECT_TRUE(shown == "03:00" || shown == "02:59") << shown;
    // Close the shop; once the cooldown has run out the badge comes back by itself, within a second.
    scene.shop->CloseUI();
    // These 91 frames show that the badge stays off while the cooldown lasts, so its return below
    // is due to the changed time and not to closing the shop.
    scene.Seconds(1.5f);
    EXPECT_FALSE(scene.Badge());
    // Moving the stored time one second into the past ends the cooldown without waiting three
    // minutes. The shop stays closed, so the refresh has to come from something that runs without
    // the open panel.
    UserData::SetFreeGemAdTime(Utility::Now() - std::chrono::seconds(1));
    scene.Seconds(1.5f);
    EXPECT_TRUE(scene.FreeGemsOffered());
    EXPECT_TRUE(scene.Badge());
}

TEST(GoldShop, OpensAtTheGoldPacksOrWithTheFirstGemOfferInView) {
    ShopScene scene;
    // The argument picks the page: false opens at the gem offers, true at the gold packs.
    scene.shop->SetOnUI(false);
    scene.Seconds(1.0f);
    EXPECT_FALSE(scene.shop->isGoldPage);
    const float gemPage = scene.shop->scrollRect->content->anchoredPosition.x;
    EXPECT_FLOAT_EQ(gemPage, scene.shop->ScrollTarget(false));
    // The gem offers are reached by moving the content to the left, hence a negative x. The gold
    // packs sit at x = 0.
    EXPECT_LT(gemPage, 0.0f);
    EXPECT_TRUE(scene.shop->scrollRect->scrollingEnabled);
    scene.shop->SetOnUI(true);
    scene.Seconds(1.0f);
    EXPECT_FLOAT_EQ(scene.shop->scrollRect->content->anchoredPosition.x, 0.0f);
    scene.back.HandleBackPress();
    scene.Frame();
    EXPECT_FALSE(scene.shop->AcceptsInput());
}

TEST(TimeTicket, PaysHoursOfIncomeForGemsOrSendsThePlayerForGems) {
    ShopScene scene;
    UserData& data = UserData::Instance();
    data.currentStage = 9;
    data.upgradeLevel = {1, 1, 5};
    // Ticket 0 is worth two hours of income at gold level 5, the third upgrade level set above.
    // Ticket 2 is worth twelve times that, 24 hours.
    const UnlimitInt two = TimeTicketUIController::TicketGold(0);
    const UnlimitInt day = TimeTicketUIController::TicketGold(2);
    EXPECT_EQ(day.StrValue(), (two * 12).StrValue());
    EXPECT_EQ(two.StrValue(), scene.config.GetHourGold(2, 5).StrValue());

    data.gem = 200;
    // One gold to start with shows that the ticket's income is added to what the player holds and
    // does not replace it.
    data.unlimitGold = UnlimitInt(1.0f, 0);
    scene.ticket->SetOnUI(1);
    scene.Frame();
    scene.ticket->Purchase();
    EXPECT_EQ(data.gem, 200 - NConstants::goldPurchaseCost[1]);
    EXPECT_EQ(data.unlimitGold.StrValue(), (TimeTicketUIController::TicketGold(1) + UnlimitInt(1.0f, 0)).StrValue());
    scene.Frame(20);
    EXPECT_FALSE(scene.ticket->AcceptsInput());

    // The shop is opened at the gold packs on purpose, so the last check proves that "Yes"
    // switched it to the gem offers.
    scene.shop->SetOnUI(true);
    scene.ticket->SetOnUI(2);
    scene.Frame();
    scene.ticket->Purchase();  // 40 gems left: not enough
    EXPECT_EQ(data.gem, 40);
    EXPECT_TRUE(scene.panels.popup->AcceptsInput());
    scene.AnswerYes();
    // Leaves time for the ticket panel to fade out, since IsVisible is checked here and not just
    // AcceptsInput.
    scene.Seconds(0.6f);
    EXPECT_FALSE(scene.ticket->IsVisible());
    EXPECT_TRUE(scene.shop->IsVisible());
    EXPECT_FALSE(scene.shop->isGoldPage);
}

TEST(GoldBoost, TripleTimeAddsUpTheVideoSetsDoubleTimeAndTheCoverFollows) {
    ShopScene scene;
    UserData& data = UserData::Instance();
    // Two purchases take 250 gems down to 50, so one costs 100 and adds four hours: 4 + 4 = 8. The
    // 50 left are too few for the third attempt further down.
    data.gem = 250;
    scene.boost->SetOnUI();
    scene.Frame();
    EXPECT_FALSE(scene.boost->cover->activeSelf());
    scene.boost->BuyWithGems();
    scene.boost->BuyWithGems();
    EXPECT_FLOAT_EQ(data.remainTripleTime, 8.0f * 3600.0f);
    EXPECT_EQ(data.gem, 50);
    EXPECT_TRUE(scene.boost->cover->activeSelf());
    // A rest of 300 s tells the two behaviours apart: setting gives 900, adding would give 1200.
    data.remainDoubleTime = 300.0f;
    scene.boost->WatchVideo();
    EXPECT_FLOAT_EQ(data.remainDoubleTime, 900.0f) << "set, not added";
    // Expiry: when both times have run out the cover goes within a second.
    data.remainDoubleTime = 0.0f;
    data.remainTripleTime = 0.0f;
    scene.Seconds(1.2f);
    EXPECT_FALSE(scene.boost->cover->activeSelf());
    // Too few gems: nothing is bought; "Yes" leaves for the shop's gem offers.
    scene.panels.popup->CloseUI();
    scene.Frame(20);
    scene.boost->BuyWithGems();
    EXPECT_EQ(data.gem, 50);
    EXPECT_FLOAT_EQ(data.remainTripleTime, 0.0f);
    scene.AnswerYes();
    scene.Seconds(0.6f);
    EXPECT_FALSE(scene.boost->IsVisible());
    EXPECT_TRUE(scene.shop->IsVisible());
    EXPECT_FALSE(scene.shop->isGoldPage);
}

// The lobby behind the video panels, with the unlock popup, for the video-count milestone.
struct MilestoneScene : ShopScene {
    MainUIController* lobby = MainUIController::Build(world, false);
    TankUnlockUIController* unlock = TankUnlockUIController::Build(world);
    OfflineGoldUIController* offline = OfflineGoldUIController::Build(world);
    MilestoneScene() { Frame(2); }
    // Asks the unlock rule about the record itself, so the unlock can be told apart from the popup
    // that announces it.
    static bool GatlingUnlocked() {
        return ShopUIController::IsTankUnlocked(UserData::Instance(), static_cast<int>(UserConfig::TankType::Gatling));
    }
};

// Each case watches one video to bring the count from 49 to 50, then leaves the panel by its own
// button. The tank must stay locked while the panel is open and be unlocked, with its popup, about
// a second after leaving.
TEST(VideoMilestone, LeavingAVideoPanelCelebratesATankTheVideoCountReached) {
    using Scene = MilestoneScene;
    const struct {
        const char* panel;
        std::function<void(Scene&)> watch;   // opens the panel and watches its video (at once here)
        std::function<void(Scene&)> leave;   // the control that leaves it
    } cases[] = {
        {"offline gold",
         [](Scene& s) {
             // One hour away is well above the five minutes below which this panel does not open.
             s.offline->SetOnUI(3600);
             s.Frame();
             s.offline->adButton->onClick.Invoke();
         },
         [](Scene& s) { s.offline->takeButton->onClick.Invoke(); }},
        {"boost",
         [](Scene& s) {
             s.boost->SetOnUI();
             s.Frame();
             s.boost->adButton->onClick.Invoke();
         },
         [](Scene& s) { s.boost->closeButton->onClick.Invoke(); }},
        {"gold shop",
         [](Scene& s) {
             s.shop->SetOnUI(false);
             s.Frame();
             s.shop->gemPurchaseButton[0]->onClick.Invoke();
         },
         [](Scene& s) { s.shop->closeButton->onClick.Invoke(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panel);
        // A new scene for each case resets the record, so a tank unlocked by one panel cannot make
        // the next case pass. The reference to the record is taken only after that reset.
        Scene s;
        UserData& data = UserData::Instance();
        data.adViewCount = 49;
        s.Seconds(1.5f);  // past the lobby's own check at its start: nothing to unlock at 49
        ASSERT_FALSE(Scene::GatlingUnlocked());
        c.watch(s);
        s.Frame();
        ASSERT_EQ(data.adViewCount, 50);
        EXPECT_FALSE(Scene::GatlingUnlocked()) << "the check waits for the panel to be left";
        c.leave(s);
        // 0.5 s and then 0.7 s place the two checks on either side of the one-second delay.
        s.Seconds(0.5f);
        EXPECT_FALSE(s.unlock->IsVisible()) << "a second after leaving, not at once";
        s.Seconds(0.7f);
        EXPECT_TRUE(Scene::GatlingUnlocked());
        EXPECT_TRUE(s.unlock->IsVisible());
    }
}

}  // namespace
}  // namespace qs
