// The back key on every screen of the game, in the real game scene: each screen answers it its
// own way, nothing reaches through a screen to the pause menu beneath, and the screens never
// pile up (at most one result screen; never the lobby together with battle screens).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameRun.h"
#include "app/open/PanelOpeners.h"
#include "battle/AbilitySelectUIController.h"
#include "battle/BattlePanelLayout.h"
#include "battle/EmergencyRepairUIController.h"
#include "battle/EnemyManager.h"
#include "battle/GameOverUIController.h"
#include "battle/InGameGiftUIController.h"
#include "battle/InGameManager.h"
#include "battle/StageClearUIController.h"
#include "core/NConstants.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "lobby/MainUIController.h"
#include "lobby/GoldBonusUIController.h"
#include "lobby/OfflineGoldUIController.h"
#include "lobby/TimeTicketUIController.h"
#include "shell/GoldShopUIController.h"
#include "lobby/PauseUIController.h"
#include "lobby/SpecialModeResultUIController.h"
#include "lobby/SpecialModeUIController.h"
#include "shell/AdGiftUIController.h"
#include "lobby/ShopUIController.h"
#include "lobby/SpecialAbilityUIController.h"
#include "lobby/SubTankUIController.h"
#include "lobby/TankUnlockUIController.h"
#include "shell/GamesServiceUIController.h"
#include "shell/LanguageSelectUIController.h"
#include "shell/GDPR_UIController.h"
#include "shell/TermUIController.h"
#include "shell/InGameCIController.h"
#include "shell/TutorialUIController.h"
#include "shell/UserSupportPopupUIController.h"
#include "shell/SettingUIController.h"
#include "shell/LoadingUIController.h"
#include "shell/PopupUIController.h"
#include "tank/GameHudController.h"
#include "tank/TankController.h"

namespace qs {
namespace {

using test::GameRun;

// The screens shown now, in a fixed order, joined by "+".
std::string Shown() {
    // The order of the add calls below is the order of the names in the result. The tests compare
    // whole strings such as "Lobby+Settings+Languages", so moving a call or renaming a screen
    // changes what they must expect.
    std::vector<std::string> names;
    auto add = [&](bool shown, const char* name) {
        if (shown) names.emplace_back(name);
    };
    // The instance is tested before it is used, so a screen whose controller does not exist counts
    // as not shown instead of crashing the test.
    add(MainUIController::Instance && MainUIController::Instance->IsVisible(), "Lobby");
    add(GameHudController::Instance && GameHudController::Instance->isOpen, "Hud");
    add(AbilitySelectUIController::Instance && AbilitySelectUIController::Instance->IsVisible(), "AbilityChoice");
    add(StageClearUIController::Instance && StageClearUIController::Instance->IsVisible(), "StageClear");
    add(GameOverUIController::Instance && GameOverUIController::Instance->IsVisible(), "GameOver");
    add(SpecialModeResultUIController::Instance && SpecialModeResultUIController::Instance->IsVisible(),
        "SpecialResult");
    add(EmergencyRepairUIController::Instance && EmergencyRepairUIController::Instance->IsVisible(), "Repair");
    add(SpecialAbilityUIController::Instance && SpecialAbilityUIController::Instance->IsVisible(), "BonusAbility");
    add(PauseUIController::Instance && PauseUIController::Instance->IsVisible(), "Pause");
    add(OfflineGoldUIController::Instance && OfflineGoldUIController::Instance->IsVisible(), "Offline");
    add(GoldShopUIController::Instance && GoldShopUIController::Instance->IsVisible(), "GoldShop");
    add(InGameGiftUIController::Instance && InGameGiftUIController::Instance->IsVisible(), "Gift");
    add(GoldBonusUIController::Instance && GoldBonusUIController::Instance->IsVisible(), "Boost");
    add(TimeTicketUIController::Instance && TimeTicketUIController::Instance->IsVisible(), "Ticket");
    add(SpecialModeUIController::Instance && SpecialModeUIController::Instance->IsVisible(), "Special");
    add(AdGiftUIController::Instance && AdGiftUIController::Instance->IsVisible(), "Rewards");
    add(ShopUIController::Instance && ShopUIController::Instance->IsVisible(), "TankShop");
    add(SubTankUIController::Instance && SubTankUIController::Instance->IsVisible(), "SubTanks");
    add(TankUnlockUIController::Instance && TankUnlockUIController::Instance->IsVisible(), "TankUnlock");
    add(SettingUIController::Instance && SettingUIController::Instance->IsVisible(), "Settings");
    add(LanguageSelectUIController::Instance && LanguageSelectUIController::Instance->IsVisible(), "Languages");
    add(GamesServiceUIController::Instance && GamesServiceUIController::Instance->IsVisible(), "Games");
    add(TutorialUIController::Instance && TutorialUIController::Instance->IsVisible(), "Tutorial");
    add(UserSupportPopupUIController::instance && UserSupportPopupUIController::instance->IsVisible(), "Support");
    add(InGameCIController::Instance && InGameCIController::Instance->IsShown(), "Cover");
    add(GDPR_UIController::Instance && GDPR_UIController::Instance->IsShown(), "Consent");
    add(TermUIController::Instance && TermUIController::Instance->IsShown(), "Terms");
    add(PopupUIController::Instance() && PopupUIController::Instance()->IsVisible(), "Popup");
    add(LoadingUIController::Instance() && LoadingUIController::Instance()->IsVisible(), "Loading");
    std::string text;
    // The plus goes before each name but the first: Lobby and Popup give "Lobby+Popup", and no
    // screen at all gives an empty string.
    for (const std::string& n : names) text += (text.empty() ? "" : "+") + n;
    return text;
}

// Works by searching the joined text for screen names, so the names here must stay spelled as in
// Shown(); a name changed in only one place would make its check pass without testing anything.
// The text in `when` only tells a failure before the key from one after it.
void ExpectScreensDoNotPileUp(const std::string& when) {
    const std::string shown = Shown();
    const bool stageClear = shown.find("StageClear") != std::string::npos;
    const bool gameOver = shown.find("GameOver") != std::string::npos;
    const bool specialResult = shown.find("SpecialResult") != std::string::npos;
    // The three flags are added up as numbers, so none or one result screen passes and any two
    // together fail.
    EXPECT_LE(int(stageClear) + int(gameOver) + int(specialResult), 1) << when << ": " << shown;
    const bool lobby = shown.find("Lobby") != std::string::npos;
    // The tank shop and the sub-tank slots are in this list although they open from the lobby:
    // they replace it rather than lie over it, unlike the settings or the gold shop.
    for (const char* battle : {"Hud", "AbilityChoice", "StageClear", "GameOver", "SpecialResult", "Pause", "TankShop", "SubTanks"})
        EXPECT_FALSE(lobby && shown.find(battle) != std::string::npos) << when << ": " << shown;
}

// From the lobby: the ability choice of a new battle.
void StartBattle(GameRun& g) {
    // The second of game time lets the ability choice come up; callers that pick a card rely on it
    // being there.
    MainUIController::Instance->StartGame();
    g.Seconds(1.0);
}
// From the lobby: wave 1 being fought.
void FightWave(GameRun& g) {
    StartBattle(g);
    // The wave is fought only after a card has been taken, so the first one is picked here,
    // whatever it is.
    AbilitySelectUIController::Instance->SelectAbility(0);
    g.Seconds(1.0);
}

// From the lobby: the tank destroyed in wave 6, the repair offer up.
void RepairOffer(GameRun& g) {
    FightWave(g);
    // The wave must be raised before the tank dies. The same fatal hit in wave 1 goes straight to
    // the game over, as the game over row below shows, while in wave 6 the repair is offered
    // first.
    InGameManager::Instance->WaveIndex = 6;
    // A loss this large is meant to exceed any hit points the tank has, so one call is enough.
    TankController::Instance->AddHp(-1e9f);
    g.Seconds(1.5);
}
// The offer with too few gems: the gem repair asks, and "Yes" goes to the gold shop.
void GemShortageToShop(GameRun& g) {
    // The gems are emptied before the offer opens, so that pressing the gem repair leads to the
    // question and not to a repair.
    UserData::Instance().gem = 0;
    RepairOffer(g);
    EmergencyRepairUIController::Instance->gemRepairButton->onClick.Invoke();
    g.Seconds(0.5);
    // No time passes after this press, so a caller must run the game on before it looks for the
    // shop.
    PopupUIController::Instance()->okButton->onClick.Invoke();
}

// One row of the table: how to reach a screen and what one back press must do there. Both texts
// are compared in full with Shown(), so a screen left open or opened by mistake fails the row too.
struct Row {
    const char* screen;
    std::function<void(GameRun&)> open;  // from the lobby of a fresh game
    const char* before;                  // what shows once it is open
    const char* after;                   // what shows a second after one back press
    float timeScale;                     // the time scale then
};

TEST(BackKey, EveryScreenAnswersItsOwnWay) {
    // A row's open step may end without waiting, since the loop runs another half second before it
    // looks. Steps inside a row that build on an earlier screen wait for themselves.
    const Row rows[] = {
        {"lobby", [](GameRun&) {}, "Lobby", "Lobby", 1.0f},
        {"message popup over the lobby",
         [](GameRun&) { PopupUIController::Instance()->SetOnUI("Popup_Network_Title", "Popup_Network_Text", "Button_Ok", {}); },
         "Lobby+Popup", "Lobby", 1.0f},
        {"tank shop (back to the lobby)", [](GameRun&) { MainUIController::Instance->OpenShop(); }, "TankShop", "Lobby",
         1.0f},
        {"sub-tank slots (back to the lobby)", [](GameRun&) { MainUIController::Instance->OpenSubTank(0); },
         "SubTanks", "Lobby", 1.0f},
        {"tank shop for a slot (back to the slots)",
         [](GameRun& g) {
             // Opened from a slot, the shop must go back to the slots, whereas the plain shop row
             // above returns to the lobby. The shop is therefore reached through the slot panel
             // here and not opened directly.
             UserData::Instance().isFirstSlotUnlock = true;
             MainUIController::Instance->OpenSubTank(0);
             g.Seconds(0.5);
             SubTankUIController::Instance->OpenShop();
         },
         "TankShop", "SubTanks", 1.0f},
        {"tank unlock popup over the lobby",
         [](GameRun&) { TankUnlockUIController::Instance->SetOnUI(UserConfig::TankType::Gatling); }, "Lobby+TankUnlock",
         "Lobby", 1.0f},
        {"loading panel (no handler of its own)", [](GameRun&) { LoadingUIController::Instance()->SetOnUI(); },
         "Lobby+Loading", "Lobby+Loading", 1.0f},
        {"offline gold (closes to the lobby)", [](GameRun&) { OfflineGoldUIController::Instance->SetOnUI(3600); },
         "Lobby+Offline", "Lobby", 1.0f},
        {"gold shop (closes to the lobby)", [](GameRun&) { GoldShopUIController::Instance->SetOnUI(true); },
         "Lobby+GoldShop", "Lobby", 1.0f},
        {"time ticket over the shop (back to the shop)",
         [](GameRun& g) {
             // The ticket lies over the open shop, so one press may close the ticket only; "Lobby"
             // as the result would mean that the key had gone through to the shop.
             GoldShopUIController::Instance->SetOnUI(true);
             g.Seconds(0.5);
             TimeTicketUIController::Instance->SetOnUI(1);
         },
         "Lobby+GoldShop+Ticket", "Lobby+GoldShop", 1.0f},
        {"gold boost (closes to the lobby)", [](GameRun&) { GoldBonusUIController::Instance->SetOnUI(); },
         "Lobby+Boost", "Lobby", 1.0f},
        {"ability choice (blocks the key)", StartBattle, "AbilityChoice", "AbilityChoice", 1.0f},
        {"bonus-ability offer after a loss (declines, the choice follows)",
         [](GameRun& g) {
             // Both the stage and the lost-battle flag are set before the battle starts. Without
             // this preparation the same start leads directly to the ability choice, as in the row
             // above.
             UserData::Instance().currentStage = 5;
             InGameManager::Instance->isGameOverPrevPlay = true;
             StartBattle(g);
         },
         "BonusAbility", "AbilityChoice", 1.0f},
        {"ability choice between waves",
         [](GameRun& g) {
             FightWave(g);
             // Clearing the enemies ends the wave, and half a second later the choice for the next
             // one must be up. The key is blocked there just as it is on the battle's first
             // choice.
             EnemyManager::Instance->EnemyReset();  // the wave is cleared
             g.Seconds(0.5);
         },
         "AbilityChoice", "AbilityChoice", 1.0f},
        {"wave (opens the pause menu)", FightWave, "Hud", "Hud+Pause", 0.0f},
        {"gift roulette after a wave (leaves without a prize)",
         [](GameRun& g) {
             FightWave(g);
             // The gift flag has to be set before the wave is cleared: the row above clears a wave
             // without it and gets the ability choice at once. Leaving the roulette leads to that
             // same choice.
             TankController::Instance->IsInGameGiftGet = true;
             EnemyManager::Instance->EnemyReset();  // the wave is cleared
             g.Seconds(0.5);
         },
         "Gift", "AbilityChoice", 1.0f},
        {"pause menu (resumes)",
         [](GameRun& g) {
             FightWave(g);
             // The menu is opened by its own call and not by the key, so that the one press of the
             // loop tests resuming: the menu goes and the time scale returns to 1.
             PauseUIController::Instance->OpenForBattle();
         },
         "Hud+Pause", "Hud", 1.0f},
        {"leave-battle question (back to the menu)",
         [](GameRun& g) {
             FightWave(g);
             PauseUIController::Instance->OpenForBattle();
             g.Seconds(0.5);
             // Going back from the question must leave the battle paused, so this row expects the
             // menu to remain and the time scale to stay 0.
             PauseUIController::Instance->AskToExit();
         },
         "Hud+Pause+Popup", "Hud+Pause", 0.0f},
        {"extra gold banner (locks the key)",
         [](GameRun& g) {
             FightWave(g);
             GameHudController::Instance->SetOnExtraGoldUI();
             // Only a few frames are run because the banner folds by itself. With the loop's half
             // second the key still falls while it is up, and the missing "Pause" in the result
             // shows that the press was swallowed.
             g.Frames(3);
         },
         "Hud", "Hud", 1.0f},
        {"special mode panel (closes)", [](GameRun&) { MainUIController::Instance->OpenSpecialMode(); },
         "Lobby+Special", "Lobby", 1.0f},
        {"settings (close)", [](GameRun&) { MainUIController::Instance->OpenSetting(); }, "Lobby+Settings", "Lobby",
         1.0f},
        {"language list (back to the settings)",
         [](GameRun& g) {
             MainUIController::Instance->OpenSetting();
             g.Seconds(0.5);
             LanguageSelectUIController::Instance->SetOnUI();
         },
         "Lobby+Settings+Languages", "Lobby+Settings", 1.0f},
        {"games service's screen (close)",
         [](GameRun& g) {
             MainUIController::Instance->OpenSocialScreen(false);
             g.Seconds(0.5);
         },
         "Lobby+Games", "Lobby", 1.0f},
        {"how-to-play pages (back to the settings)",
         [](GameRun& g) {
             MainUIController::Instance->OpenSetting();
             g.Seconds(0.5);
             TutorialUIController::Instance->SetOnUI();
             g.Seconds(0.5);
             // Moves on one page first, so the row also shows that back closes the whole tutorial
             // from a later page instead of turning one page back.
             TutorialUIController::Instance->PressNext();
         },
         "Lobby+Settings+Tutorial", "Lobby+Settings", 1.0f},
        {"support-reward popup (back to the settings)",
         [](GameRun& g) {
             MainUIController::Instance->OpenSetting();
             g.Seconds(0.5);
             // The popup is opened over the settings, and back must uncover them again rather than
             // close both.
             UserSupportPopupUIController::instance->SetOnUI();
         },
         "Lobby+Settings+Support", "Lobby+Settings", 1.0f},
        {"consent from the settings (back to the settings)",
         [](GameRun& g) {
             MainUIController::Instance->OpenSetting();
             g.Seconds(0.5);
             GDPR_UIController::Instance->Show(false, nullptr);
         },
         "Lobby+Settings+Consent", "Lobby+Settings", 1.0f},
        {"terms over the lobby (the key reaches the lobby's handler, which does nothing)",
         [](GameRun&) { TermUIController::Instance->Show(nullptr); }, "Lobby+Terms", "Lobby+Terms", 1.0f},
        {"withdrawal question over the consent (closes the question only)",
         [](GameRun& g) {
             MainUIController::Instance->OpenSetting();
             g.Seconds(0.5);
             GDPR_UIController::Instance->Show(false, nullptr);
             // Refusing brings up a question over the consent. The press answers the question
             // alone, so the consent is still there afterwards.
             GDPR_UIController::Instance->PressDisagree();
         },
         "Lobby+Settings+Consent+Popup", "Lobby+Settings+Consent", 1.0f},
        {"reward tracks (close)", [](GameRun&) { MainUIController::Instance->OpenAdGift(); }, "Lobby+Rewards", "Lobby",
         1.0f},
        {"special-mode result (closes to the lobby)",
         [](GameRun& g) {
             // The stage is raised before the special mode is started, then a card is taken as in
             // a normal battle, so the result opens over a running fight with its HUD.
             UserData::Instance().currentStage = 16;
             MainUIController::Instance->StartSpecialMode(0, 3);
             g.Seconds(1.0);
             AbilitySelectUIController::Instance->SelectAbility(0);
             g.Seconds(1.0);
             SpecialModeResultUIController::Instance->SetOnUI(0, true);
         },
         "Hud+SpecialResult", "Lobby", 1.0f},
        {"stage clear (closes to the lobby)",
         [](GameRun& g) {
             FightWave(g);
             // The panel is shown by hand in the middle of a wave, so the HUD is closed by hand
             // too; otherwise the row would read "Hud+StageClear" before the press.
             GameHudController::Instance->CloseUI();
             StageClearUIController::Instance->SetOnUI(false, 1, UnlimitInt(50.0f, 0), UnlimitInt(), 0, 1, false);
         },
         "StageClear", "Lobby", 1.0f},
        {"repair offer (declines into the game over)", RepairOffer, "Repair", "GameOver", 1.0f},
        {"gold shop over the repair offer (back to the offer)", GemShortageToShop, "Repair+GoldShop", "Repair", 1.0f},
        {"game over (closes to the lobby)",
         [](GameRun& g) {
             FightWave(g);
             // The tank dies in wave 1, where no repair is offered, so the game over follows
             // directly. RepairOffer raises the wave to get the other path.
             TankController::Instance->AddHp(-1e9f);
             g.Seconds(1.5);
         },
         "GameOver", "Lobby", 1.0f},
    };
    // Each row gets a GameRun of its own, built and torn down inside the loop, so that screens and
    // battles left by one row do not reach the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.screen);
        GameRun g;
        ASSERT_TRUE(g.InLobby()) << g.error();
        row.open(g);
        g.Seconds(0.5);
        EXPECT_EQ(Shown(), row.before);
        ExpectScreensDoNotPileUp("open");
        g.PressBack();
        g.Seconds(1.0);
        // Checked after a full second, so closing animations are over and whatever follows the
        // closed screen has opened.
        EXPECT_EQ(Shown(), row.after);
        // Only the two rows that end with the pause menu showing expect 0. A screen that closed
        // but left the game frozen would pass the text comparison and fail here.
        EXPECT_EQ(g.world.time().timeScale, row.timeScale);
        ExpectScreensDoNotPileUp("after back");
        // More presses never reach through: the screen that answered stays in charge.
        g.PressBack();
        // What the second press does differs from row to row: after a wave row it resumes from the
        // menu, after a pause row it opens the menu again. So only the rule against piling up is
        // checked.
        g.Seconds(1.0);
        ExpectScreensDoNotPileUp("after a second back");
    }
}

// Every screen the game can open by name (the --open list, which grows with the game): opened in
// a fresh game, one back press is answered by that screen: the lobby's bottom handler does
// nothing, a screen that must not be left keeps its block, every other screen gives up its
// handler (it closes, or hands over to what follows it). The screens never pile up.
TEST(BackKey, EveryNamedScreenAnswersTheKey) {
    enum class Answer { Nothing, Blocked, Handled, Unchecked };
    // A name not listed here counts as Handled, so a newly added opener is held to the full rule
    // at once, and an exception has to be written down here.
    auto expected = [](std::string_view name) {
        // The terms hold no handler: the key goes to the lobby's, which does nothing.
        if (name == "lobby" || name == "terms") return Answer::Nothing;
        // The repair offer is still a stand-in that declines at once: not a screen yet.
        if (name == "repair") return Answer::Unchecked;
        if (name == "abilitychoice") return Answer::Blocked;
        return Answer::Handled;
    };
    // An empty or nearly empty list would let the loop below pass without testing much, so the
    // list must hold more than ten openers.
    ASSERT_GT(app::PanelOpeners().size(), 10u);
    for (const app::PanelOpener& opener : app::PanelOpeners()) {
        SCOPED_TRACE(std::string(opener.name));
        GameRun g;
        ASSERT_TRUE(g.InLobby()) << g.error();
        opener.open(g.world);
        g.Seconds(1.0);
        ExpectScreensDoNotPileUp("open");
        // This is a copy, taken before the press, so it keeps the old list while the manager's own
        // one changes.
        const std::vector<VoidCallback> before = AndroidBackButtonManager::Instance()->Handlers();
        // The test stops here if there is no handler, because taking the last element of an empty
        // list below would be undefined.
        ASSERT_FALSE(before.empty());
        g.PressBack();
        g.Seconds(1.0);
        const std::vector<VoidCallback>& after = AndroidBackButtonManager::Instance()->Handlers();
        ExpectScreensDoNotPileUp("after back");
        // The last entry is the handler that answers the key. The reference points into the copy,
        // so it stays valid after the press.
        const VoidCallback& top = before.back();
        // Counts how often the answering handler is in a list instead of asking whether it is
        // there, so an equal entry lower down does not hide that the top one has left.
        const auto count = [&top](const std::vector<VoidCallback>& list) {
            return std::count(list.begin(), list.end(), top);
        };
        switch (expected(opener.name)) {
            case Answer::Nothing:
                // The only entry is the lobby's own handler at the bottom, and it must survive the
                // press so that the lobby still has one.
                EXPECT_EQ(before.size(), 1u);
                EXPECT_EQ(after.size(), 1u);
                break;
            case Answer::Blocked:
                // A block is itself an entry in the list, recognised by its operation name;
                // answering the key must not use it up.
                EXPECT_EQ(top.operation, "BlockBackButton");
                EXPECT_EQ(count(after), count(before)) << "still blocked";
                break;
            case Answer::Handled:
                EXPECT_GE(before.size(), 2u) << "the screen holds a handler of its own";
                EXPECT_NE(top.operation, "BlockBackButton");
                // The sizes of the lists are not compared, because the next screen may add a
                // handler of its own. If X gives way to Y over the lobby, the list holds two
                // entries before and after, yet the count of X falls from 1 to 0.
                EXPECT_LT(count(after), count(before)) << "its handler answered and left";
                break;
            case Answer::Unchecked:
                // Such an opener still goes through both checks against piled-up screens above.
                break;
        }
    }
}

// The consent screen at launch cannot be refused: the back key leaves the app, as it does over
// the brand cover after a withdrawal.
TEST(BackKey, TheLaunchConsentLeavesTheApp) {
    for (const bool afterWithdrawal : {false, true}) {
        SCOPED_TRACE(afterWithdrawal ? "after a withdrawal" : "first launch");
        // With "de" as the second argument the consent shows over the lobby at launch; the runs
        // built without arguments start with the lobby alone.
        GameRun g{nullptr, std::string("de")};
        ASSERT_TRUE(g.InLobby()) << g.error();
        if (afterWithdrawal) {
            // The launch consent is agreed to first, so that the settings can be opened and there
            // is a consent to withdraw.
            GDPR_UIController::Instance->PressAgree();
            MainUIController::Instance->OpenSetting();
            g.Seconds(0.5);
            GDPR_UIController::Instance->SetOnUI(false, nullptr);
            // Refuses directly, without the question that PressDisagree puts up first, and the
            // longer wait lets the cover and the consent come up again.
            GDPR_UIController::Instance->Refuse();
            g.Seconds(1.5);
            EXPECT_EQ(Shown(), "Lobby+Cover+Consent");
        } else {
            EXPECT_EQ(Shown(), "Lobby+Consent");
        }
        // Makes sure that nothing has asked to quit yet, so the request seen below comes from the
        // back key.
        EXPECT_FALSE(g.world.quitRequested());
        g.PressBack();
        EXPECT_TRUE(g.world.quitRequested());
    }
}

// During the extra gold banner the pause control is locked too, and both come back when it folds.
TEST(BackKey, TheExtraGoldBannerLocksThePauseControlWhileItRuns) {
    GameRun g;
    ASSERT_TRUE(g.InLobby()) << g.error();
    FightWave(g);
    GameHudController* hud = GameHudController::Instance;
    ASSERT_NE(hud->pauseButton, nullptr);
    hud->SetOnExtraGoldUI();
    g.Frames(3);
    EXPECT_FALSE(hud->pauseButton->interactable);
    // The lock must hold for the menu's own opening call as well, not just for the button, and the
    // call reports the refusal by returning false.
    EXPECT_FALSE(PauseUIController::Instance->OpenForBattle());
    // Three seconds are enough for the banner to run out and fold.
    g.Seconds(3.0);
    EXPECT_TRUE(hud->pauseButton->interactable);
    // The button is already known to be free again; the press shows that the key's lock has been
    // lifted as well.
    g.PressBack();
    g.Frames(3);
    EXPECT_EQ(Shown(), "Hud+Pause");
}

// A result screen's close ends the battle once: a second close (or back press) does nothing more.
TEST(BackKey, AResultScreenEndsTheBattleOnce) {
    GameRun g;
    ASSERT_TRUE(g.InLobby()) << g.error();
    FightWave(g);
    TankController::Instance->AddHp(-1e9f);
    g.Seconds(1.5);
    ASSERT_EQ(Shown(), "GameOver");
    // Remembered before the screen is closed, so that an ending counted twice would show up as a
    // changed stage.
    const int lobbyStage = UserData::Instance().currentStage;
    // Three closes follow each other with no game time between them: two presses and a direct
    // call. The later ones therefore arrive while the first is still taking effect.
    g.PressBack();
    g.PressBack();
    GameOverUIController::Instance->CloseUI();
    g.Seconds(1.0);
    EXPECT_EQ(Shown(), "Lobby");
    // The wave index is 0 again once the battle is over, and the next battle below must count from
    // 1.
    EXPECT_EQ(InGameManager::Instance->WaveIndex, 0);
    EXPECT_EQ(UserData::Instance().currentStage, lobbyStage);
    // The lobby's play control still starts a battle normally.
    FightWave(g);
    EXPECT_EQ(Shown(), "Hud");
    EXPECT_EQ(InGameManager::Instance->WaveIndex, 1);
}

// A lost challenge level tried again starts that level at once: the battle ends but the lobby
// does not open in between (only OK returns to it).
TEST(ResultScreens, TheChallengeRetryStartsTheLevelAgainWithoutTheLobby) {
    GameRun g;
    ASSERT_TRUE(g.InLobby()) << g.error();
    UserData::Instance().currentStage = 16;
    MainUIController::Instance->StartSpecialMode(1, 3);
    g.Seconds(1.0);
    AbilitySelectUIController::Instance->SelectAbility(0);
    g.Seconds(1.0);
    // The lost result is put up by hand over the running level instead of playing the level until
    // it is lost.
    SpecialModeResultUIController::Instance->SetOnUI(1, false);
    g.Seconds(0.5);
    SpecialModeResultUIController::Instance->PressRetry();
    // Looks at the very next frame, because a lobby that opened only briefly would be gone again
    // by the check a second later.
    g.Frames(1);
    EXPECT_FALSE(MainUIController::Instance->IsVisible());
    g.Seconds(1.0);
    EXPECT_EQ(Shown(), "AbilityChoice");
    EXPECT_TRUE(InGameManager::Instance->IsSpecialMode);
    // The retry must keep both the special mode and the level that was lost, not fall back to a
    // normal battle.
    EXPECT_EQ(InGameManager::Instance->SpecialModeLevel, 1);
    // The same lost result is shown again, this time to leave by OK, so the two ways out are
    // compared from one starting point.
    SpecialModeResultUIController::Instance->SetOnUI(1, false);
    g.Seconds(0.5);
    SpecialModeResultUIController::Instance->PressOk();
    g.Seconds(1.0);
    EXPECT_EQ(Shown(), "Lobby");
}

// Too few gems for a repair lead to the gold shop's gem page, drawn over the offer (and a time
// ticket bought there over the shop); closing the shop comes back to the offer, which then
// takes the gems the player got.
TEST(BackKey, TooFewGemsForARepairVisitTheGoldShopAndComeBackToTheOffer) {
    GameRun g;
    ASSERT_TRUE(g.InLobby()) << g.error();
    GemShortageToShop(g);
    g.Seconds(0.5);
    GoldShopUIController* shop = GoldShopUIController::Instance;
    EmergencyRepairUIController* repair = EmergencyRepairUIController::Instance;
    ASSERT_EQ(Shown(), "Repair+GoldShop");
    EXPECT_FALSE(shop->isGoldPage) << "opens at the gem offers";
    // Three layers are needed: the offer lowest, the shop over it and the popups on top, so that a
    // message raised from within the shop can still be read.
    EXPECT_GT(shop->canvas->sortingOrder, repair->canvas->sortingOrder);
    EXPECT_LT(shop->canvas->sortingOrder, PopupUIController::Instance()->canvas->sortingOrder);
    // On the gem page this button opens the time ticket, which must again lie one layer above the
    // shop.
    shop->goldPurchaseButton[0]->onClick.Invoke();
    g.Seconds(0.5);
    ASSERT_EQ(Shown(), "Repair+GoldShop+Ticket");
    EXPECT_GT(TimeTicketUIController::Instance->canvas->sortingOrder, shop->canvas->sortingOrder);
    g.PressBack();
    g.Seconds(1.0);
    ASSERT_EQ(Shown(), "Repair+GoldShop");
    g.PressBack();
    // Checked directly after the press, while the shop is still closing. Lowering its order at
    // once would make it vanish behind the offer before its animation ends.
    EXPECT_GT(shop->canvas->sortingOrder, repair->canvas->sortingOrder) << "it shrinks away in front of the offer";
    g.Seconds(1.0);
    ASSERT_EQ(Shown(), "Repair");
    EXPECT_EQ(InGameManager::Instance->lastBattleEnd, InGameManager::BattleEnd::None) << "the offer still waits";

    // The gems are set to exactly the price, so the 0 checked below proves that the repair was
    // paid for once and in full.
    UserData::Instance().gem = NConstants::gemRepairCost;  // as if the shop had paid them
    repair->gemRepairButton->onClick.Invoke();
    g.Seconds(1.0);
    EXPECT_EQ(repair->lastRepairType, EmergencyRepairUIController::RepairType::Repair);
    EXPECT_EQ(UserData::Instance().gem, 0);
    EXPECT_FALSE(TankController::Instance->IsDie);
    // Back in the lobby the shop sits in its usual place again, under the lobby's panels.
    GoldShopUIController::Instance->SetOnUI(true);
    // The order raised for the visit must not stick: opened from the lobby, the shop has to be
    // below the battle panels' order again.
    EXPECT_LT(shop->canvas->sortingOrder, BattlePanelLayout::kSortingOrder);
}

}  // namespace
}  // namespace qs
