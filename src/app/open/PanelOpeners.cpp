#include "app/open/PanelOpeners.h"

#include <algorithm>

#include "battle/EmergencyRepairUIController.h"
#include "battle/GameOverUIController.h"
#include "battle/InGameGiftUIController.h"
#include "battle/InGameManager.h"
#include "battle/StageClearUIController.h"
#include "core/UnlimitInt.h"
#include "core/UserData.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/MainUIController.h"
#include "lobby/GoldBonusUIController.h"
#include "lobby/OfflineGoldUIController.h"
#include "lobby/TimeTicketUIController.h"
#include "shell/GoldShopUIController.h"
#include "lobby/PauseUIController.h"
#include "lobby/SpecialModeResultUIController.h"
#include "shell/AdGiftUIController.h"
#include "lobby/ShopUIController.h"
#include "lobby/SubTankUIController.h"
#include "lobby/TalentInfoUIController.h"
#include "lobby/TechnologyUpgradeUIController.h"
#include "shell/LanguageSelectUIController.h"
#include "shell/SettingUIController.h"
#include "shell/GDPR_UIController.h"
#include "shell/TermUIController.h"
#include "shell/TutorialUIController.h"
#include "shell/UserSupportPopupUIController.h"
#include "shell/PopupUIController.h"
#include "shell/SimulatedVideoUIController.h"

namespace qs::app {
namespace {

// The screens of a battle come up without the lobby under them, as in a battle.
void HideLobby() {
    if (MainUIController* lobby = MainUIController::Instance) lobby->CloseUI();
}

int Stage() { return std::max(1, UserData::Instance().currentStage); }

void OpenAbilityChoice(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->StartGame();
}

void OpenExtraGoldClear(engine::World&) {
    HideLobby();
    // As after a battle of the record's stage: the extra-gold layout takes the advanced counter.
    if (StageClearUIController* s = StageClearUIController::Instance)
        s->SetOnUI(true, Stage() + 1, UnlimitInt(1250.0f, 1), UnlimitInt(380.0f, 1), 3, 2, true);
}

void OpenGameOver(engine::World&) {
    HideLobby();
    if (GameOverUIController* s = GameOverUIController::Instance)
        s->SetOnUI(Stage(), 7, 136, UnlimitInt(842.0f, 0), 1, false);
}

void OpenGift(engine::World&) {
    HideLobby();
    if (InGameGiftUIController* s = InGameGiftUIController::Instance) s->SetOnUI(Stage(), true, nullptr);
}

// A battle that follows a lost one, at stage 5 at least (the offer comes from stage 4 on, and
// stage 4 may be taken by the review request); the record's stage is left as it is.
void OpenBonusAbility(engine::World&) {
    InGameManager* game = InGameManager::Instance;
    if (!game) return;
    HideLobby();
    if (GoldAndGemUIController* bar = GoldAndGemUIController::Instance) bar->CloseUI();
    // As the play button does: a tank without its stats has no damage and cannot win a wave.
    if (MainUIController* lobby = MainUIController::Instance) lobby->SetTankStats();
    game->isGameOverPrevPlay = true;
    game->StartWave(std::max(5, Stage()), 1, false);
}

void OpenBoost(engine::World&) {
    if (GoldBonusUIController* s = GoldBonusUIController::Instance) s->SetOnUI();
}

void OpenGoldShop(engine::World&) {
    if (GoldShopUIController* s = GoldShopUIController::Instance) s->SetOnUI(true);
}

void OpenGoldShopGems(engine::World&) {
    if (GoldShopUIController* s = GoldShopUIController::Instance) s->SetOnUI(false);
}

void OpenTicket(engine::World&) {
    if (GoldShopUIController* s = GoldShopUIController::Instance) s->SetOnUI(true);
    if (TimeTicketUIController* s = TimeTicketUIController::Instance) s->SetOnUI(1);
}

void OpenLobby(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->SetOnUI();
}

// The real panel: it pays what it shows into the record, as coming back after two hours does.
void OpenOffline(engine::World&) {
    if (OfflineGoldUIController* s = OfflineGoldUIController::Instance) s->SetOnUI(2 * 60 * 60);
}

void OpenPause(engine::World&) {
    HideLobby();
    if (PauseUIController* s = PauseUIController::Instance) s->SetOnUI(Stage(), 4, false, 57);
}

void OpenPopup(engine::World&) {
    if (PopupUIController* p = PopupUIController::Instance())
        p->SetOnUI("Popup_Network_Title", "Popup_Network_Text", "Button_Ok", nullptr);
}

void OpenRepair(engine::World&) {
    HideLobby();
    if (EmergencyRepairUIController* s = EmergencyRepairUIController::Instance) s->SetOnUI(nullptr);
}

// The stand-in rewarded video's countdown (what --simulate-mobile plays), to its end.
void OpenVideo(engine::World&) {
    if (SimulatedVideoUIController* v = SimulatedVideoUIController::Instance()) v->Play(true, [](bool) {});
}

// The lobby's leaderboard control: signs in first when needed, as a player's press does.
void OpenGames(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->OpenSocialScreen(true);
}

void OpenSettings(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->OpenSetting();
}

void OpenLanguages(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->OpenSetting();
    if (LanguageSelectUIController* list = LanguageSelectUIController::Instance) list->SetOnUI();
}

// As from the settings, whatever the network country (the settings show the link in Europe only).
void OpenConsent(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->OpenSetting();
    if (GDPR_UIController* consent = GDPR_UIController::Instance) consent->Show(false, nullptr);
}

// As a Korean device's first launch shows it, whatever the language.
void OpenTerms(engine::World&) {
    if (TermUIController* terms = TermUIController::Instance) terms->Show(nullptr);
}

void OpenSupport(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->OpenSetting();
    if (UserSupportPopupUIController* support = UserSupportPopupUIController::instance) support->SetOnUI();
}

void OpenTutorial(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->OpenSetting();
    if (TutorialUIController* pages = TutorialUIController::Instance) pages->SetOnUI();
}

void OpenRewards(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->OpenAdGift();
}

void OpenSpecial(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->OpenSpecialMode();
}

void OpenSpecialResult(engine::World&) {
    HideLobby();
    if (SpecialModeResultUIController* s = SpecialModeResultUIController::Instance) s->SetOnUI(1, true);
}

void OpenSpecialFail(engine::World&) {
    HideLobby();
    if (SpecialModeResultUIController* s = SpecialModeResultUIController::Instance) s->SetOnUI(2, false);
}

void OpenShop(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->OpenShop();
}

// On the second slot when it is open, so the tabs show both states the record allows.
void OpenSubTanks(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->OpenSubTank(UserData::Instance().isSecondSlotUnlock ? 1 : 0);
}

void OpenResearch(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->OpenResearch();
}

// Mid-roulette when the record can pay for a draw (the picture of a draw under way).
void OpenResearchDraw(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->OpenResearch();
    if (TechnologyUpgradeUIController* research = TechnologyUpgradeUIController::Instance) {
        if (!research->StartDraw(TechnologyUpgradeUIController::DrawKind::Gear))
            research->StartDraw(TechnologyUpgradeUIController::DrawKind::Gem);
    }
}

// A talent with abilities of its own to show.
void OpenTalentInfo(engine::World&) {
    if (MainUIController* lobby = MainUIController::Instance) lobby->OpenResearch();
    if (TalentInfoUIController* info = TalentInfoUIController::Instance) info->SetOnUI(UserConfig::TalentType::ReinforceDrone);
}

void OpenStageClear(engine::World&) {
    HideLobby();
    if (StageClearUIController* s = StageClearUIController::Instance)
        s->SetOnUI(false, Stage(), UnlimitInt(1250.0f, 1), UnlimitInt(), 0, 2, false);
}

}  // namespace

const std::vector<PanelOpener>& PanelOpeners() {
    // One line per screen, in the order `--open list` prints them (mostly by name).
    static const std::vector<PanelOpener> openers = {
        {"abilitychoice", "a battle of the record's stage starts: the first ability choice", OpenAbilityChoice},
        {"bonusability", "a battle after a lost one (stage 5 at least): the bonus-ability offer", OpenBonusAbility},
        {"boost", "the gold boost offers (video: double, gems: triple)", OpenBoost},
        {"consent", "the consent screen as the settings open it (whatever the network country)", OpenConsent},
        {"terms", "the terms of service and privacy policy of the first launch (whatever the language)", OpenTerms},
        {"extragoldclear", "the stage-clear screen after the extra gold wave, sample figures", OpenExtraGoldClear},
        {"gameover", "the game-over screen, sample figures", OpenGameOver},
        {"games", "the games service's leaderboard and achievements (signs in first)", OpenGames},
        {"gift", "the in-battle gift box's offer", OpenGift},
        {"goldshop", "the gold shop at its gold packs", OpenGoldShop},
        {"goldshopgems", "the gold shop at its gem offers", OpenGoldShopGems},
        {"languages", "the language list, over the settings", OpenLanguages},
        {"lobby", "the lobby", OpenLobby},
        {"offline", "the offline gold panel for two hours away (pays them into the record)", OpenOffline},
        {"pause", "the pause menu, sample figures", OpenPause},
        {"popup", "the message popup", OpenPopup},
        {"repair", "the emergency repair offer after a game over", OpenRepair},
        {"research", "the research panel", OpenResearch},
        {"researchdraw", "the research panel with a draw under way when the record can pay for one", OpenResearchDraw},
        {"rewards", "the reward tracks (videos, stages, challenge clears)", OpenRewards},
        {"roulette", "the in-battle gift roulette (the same screen as gift)", OpenGift},
        {"shop", "the tank shop on the main tank, its demonstration firing", OpenShop},
        {"settings", "the settings with the cloud-save section", OpenSettings},
        {"special", "the daily challenge's levels, abilities and reward", OpenSpecial},
        {"specialclear", "the daily challenge's result after a clear (Normal)", OpenSpecialResult},
        {"specialfail", "the daily challenge's result after a loss (Hard)", OpenSpecialFail},
        {"stageclear", "the stage-clear screen, sample figures", OpenStageClear},
        {"subtanks", "the sub-tank slots", OpenSubTanks},
        {"support", "the support-reward popup over the settings", OpenSupport},
        {"talentinfo", "the talent information over the research panel (drone talent)", OpenTalentInfo},
        {"ticket", "the 12-hour time ticket over the gold shop", OpenTicket},
        {"tutorial", "the how-to-play pages over the settings, at the first page", OpenTutorial},
        {"video", "the stand-in rewarded video's countdown", OpenVideo},
    };
    return openers;
}

const PanelOpener* FindPanelOpener(std::string_view name) {
    for (const PanelOpener& opener : PanelOpeners())
        if (opener.name == name) return &opener;
    return nullptr;
}

}  // namespace qs::app
