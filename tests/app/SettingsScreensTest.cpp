// The screens the settings lead to, in the whole game: the support reward asked of a real
// server on loopback (only a plain whole number in range pays, once, saved at once), the
// consent screen's rules per country and its answers, the how-to-play pages, and the links.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../support/LoopbackHttpServer.h"
#include "GameRun.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserData.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/PlatformKind.h"
#include "platform/UrlOpener.h"
#include "shell/GDPR_UIController.h"
#include "shell/InGameCIController.h"
#include "shell/NetworkRequests.h"
#include "shell/PopupUIController.h"
#include "shell/SettingUIController.h"
#include "shell/TutorialUIController.h"
#include "shell/UserSupportPopupUIController.h"
#include "shell/WebEndpoints.h"

namespace qs {
namespace {

using test::GameRun;
using test::LoopbackHttpServer;

std::string PopupTitleKey() {
    const PopupUIController* popup = PopupUIController::Instance();
    return popup && popup->IsVisible() && popup->titleText ? popup->titleText->Key() : std::string();
}

// Points the reward endpoint somewhere for one test and puts it back.
struct RewardServerScope {
    explicit RewardServerScope(const std::string& origin) : saved(WebEndpoints::supportRewardServer) {
        WebEndpoints::supportRewardServer = origin;
    }
    ~RewardServerScope() {
        WebEndpoints::supportRewardServer = saved;
        UserSupportPopupUIController::totalTimeoutMs = 5000;
    }
    std::string saved;
};

// Presses the popup's claim and runs frames until the answer is settled (bounded).
void ClaimAndWait(GameRun& run) {
    UserSupportPopupUIController* support = UserSupportPopupUIController::instance;
    support->SetOnUI();
    run.Seconds(0.5);
    support->PressProcess();
    for (int i = 0; i < 2000 && support->RequestPending(); ++i) {
        run.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.Seconds(0.5);
}

int StoredGems() {
    const UserDataPeek peek = UserData::PeekStoredRecord();
    return peek.decoded.record ? peek.decoded.record->gem : -1;
}

TEST(SupportReward, OnlyAPlainWholeNumberInRangeIsAReward) {
    struct Case {
        const char* body;
        std::optional<int> gems;
    } cases[] = {
        {"25", 25},      {"1", 1},          {"10000", 10000}, {" 25\r\n", 25},   {"0025", 25},
        {"0", {}},       {"-5", {}},        {"10001", {}},    {"+25", {}},       {"25.0", {}},
        {"2 5", {}},     {"25gems", {}},    {"", {}},         {"  \r\n", {}},    {"0x19", {}},
        {"99999999999999999999", {}},      {"<html>25</html>", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(UserSupportPopupUIController::ReadReward(c.body), c.gems) << '"' << c.body << '"';
}

TEST(SupportReward, TwentyFiveFromTheServerPaysOnceAndIsSaved) {
    GameRun run;
    ASSERT_TRUE(run.InLobby());
    LoopbackHttpServer server(LoopbackHttpServer::Answer(200, "25"));
    RewardServerScope scope(server.Origin());
    const int before = UserData::Instance().gem;
    ClaimAndWait(run);
    EXPECT_EQ(UserData::Instance().gem, before + 25);
    EXPECT_EQ(StoredGems(), before + 25) << "the reward is saved at once";
    EXPECT_EQ(UserSupportPopupUIController::instance->supportRewardRequest, 25);
    EXPECT_EQ(PopupTitleKey(), "Popup_HelpYes_title");
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].rfind("POST /HalvernGameData/GameReward.aspx ", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("idx=" + UserSupportPopupUIController::UserId()), std::string::npos) << requests[0];
    EXPECT_NE(requests[0].find("gameid=" + WebEndpoints::gameId), std::string::npos) << requests[0];
    EXPECT_EQ(UserSupportPopupUIController::UserId().size(), 12u);

    // The same answer delivered again, late, pays nothing.
    platform::HttpResponse late;
    late.ok = true;
    late.status = 200;
    late.body = "25";
    UserSupportPopupUIController::instance->OnAnswer(1, late);
    EXPECT_EQ(UserData::Instance().gem, before + 25);
}

TEST(SupportReward, ASecondPressWhileAskingSendsNothing) {
    GameRun run;
    LoopbackHttpServer server("");  // never answers
    RewardServerScope scope(server.Origin());
    UserSupportPopupUIController::totalTimeoutMs = 600;
    UserSupportPopupUIController* support = UserSupportPopupUIController::instance;
    support->OnStartHalvernDoorCheck();
    support->OnStartHalvernDoorCheck();
    EXPECT_EQ(NetworkRequests::Existing()->Pending(), 1);
    const int before = UserData::Instance().gem;
    for (int i = 0; i < 2000 && support->RequestPending(); ++i) {
        run.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(support->RequestPending()) << "the time-out ends the request";
    run.Seconds(0.5);
    EXPECT_EQ(PopupTitleKey(), "Popup_HelpNo_title");
    EXPECT_EQ(UserData::Instance().gem, before);
    EXPECT_LE(server.Requests().size(), 1u);
}

TEST(SupportReward, AnyOtherAnswerGrantsNothingAndSaysSo) {
    struct Case {
        const char* what;
        std::string reply;
    } cases[] = {
        {"garbage", LoopbackHttpServer::Answer(200, "<html>oops</html>")},
        {"negative", LoopbackHttpServer::Answer(200, "-25")},
        {"zero", LoopbackHttpServer::Answer(200, "0")},
        {"above the cap", LoopbackHttpServer::Answer(200, "10001")},
        {"empty", LoopbackHttpServer::Answer(200, "")},
        {"huge body", LoopbackHttpServer::Answer(200, std::string(200000, '7'))},
        {"server error", LoopbackHttpServer::Answer(500, "25")},
        {"not http", "garbage\r\n\r\n"},
    };
    GameRun run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttpServer server(c.reply);
        RewardServerScope scope(server.Origin());
        const int before = UserData::Instance().gem;
        ClaimAndWait(run);
        EXPECT_EQ(UserData::Instance().gem, before);
        EXPECT_EQ(UserSupportPopupUIController::instance->supportRewardRequest, 0);
        EXPECT_EQ(PopupTitleKey(), "Popup_HelpNo_title");
        PopupUIController::Instance()->CloseUI();
        run.Seconds(0.5);
    }
}

TEST(Consent, TheRulesPerCountry) {
    using Step = GDPR_UIController::Step;
    struct Case {
        const char* country;
        bool launch;
        bool agreed;
        Step step;
    } cases[] = {
        {"de", true, false, Step::ShowAtLaunch},   {"de", true, true, Step::RunClose},
        {"de", false, true, Step::ShowFromSettings}, {"de", false, false, Step::ShowFromSettings},
        {"gb", true, false, Step::ShowAtLaunch},   {"no", true, false, Step::ShowAtLaunch},
        {"is", true, false, Step::ShowAtLaunch},   {"li", true, false, Step::ShowAtLaunch},
        {"FR", true, false, Step::ShowAtLaunch},   {"ch", true, false, Step::RunClose},
        {"us", true, false, Step::RunClose},       {"kr", false, false, Step::RunClose},
        {"", true, false, Step::RunClose},         {"", false, false, Step::RunClose},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GDPR_UIController::Decide(c.launch, c.agreed, c.country), c.step)
            << c.country << (c.launch ? " at launch" : " from the settings") << (c.agreed ? ", agreed" : "");
}

TEST(Consent, NothingIsStoredUntilThePlayerAnswers) {
    for (const char* country : {"", "us"}) {
        SCOPED_TRACE(country);
        GameRun run{nullptr, std::string(country)};
        ASSERT_TRUE(run.InLobby());
        EXPECT_FALSE(GDPR_UIController::Instance->IsShown());
        EXPECT_FALSE(engine::Settings::Current()->HasKey("IsAgreeGDPR")) << "stored without asking";
        SettingUIController::Instance->SetOnUI();
        run.Seconds(0.5);
        EXPECT_FALSE(SettingUIController::Instance->gdprButton->gameObject().activeInHierarchy());
    }
}

TEST(Consent, AEuropeanPlayerIsAskedAtLaunchAndAgreeingIsStored) {
    GameRun run{nullptr, std::string("fr")};
    ASSERT_TRUE(MainUIController::Instance->IsVisible());
    GDPR_UIController* consent = GDPR_UIController::Instance;
    ASSERT_TRUE(consent->IsShown());
    EXPECT_TRUE(consent->IsLaunchLayout());
    EXPECT_FALSE(consent->disagreeButton->gameObject().activeInHierarchy()) << "no refusing at launch";
    EXPECT_FALSE(engine::Settings::Current()->HasKey("IsAgreeGDPR"));
    std::vector<std::string> opened;
    platform::UrlOpener::replacement = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    consent->PressLearnMore();
    platform::UrlOpener::replacement = nullptr;
    EXPECT_EQ(opened, std::vector<std::string>{WebEndpoints::makersSite + "/privacy-policy-e/"});
    consent->PressAgree();
    EXPECT_FALSE(consent->IsShown());
    EXPECT_TRUE(UserData::GetIsAgreeGDPR());

    // From the settings: the link shows in Europe and the screen offers refusing.
    SettingUIController::Instance->SetOnUI();
    run.Seconds(0.5);
    ASSERT_TRUE(SettingUIController::Instance->gdprButton->gameObject().activeInHierarchy());
    SettingUIController::Instance->PressConsent();
    EXPECT_TRUE(consent->IsShown());
    EXPECT_FALSE(consent->IsLaunchLayout());
    EXPECT_TRUE(consent->disagreeButton->gameObject().activeInHierarchy());
}

TEST(Consent, RefusingFromTheSettingsCoversTheGameUntilThePlayerAgrees) {
    platform::SetCurrentPlatform(platform::PlatformKind::Other);
    GameRun run{nullptr, std::string("de")};
    GDPR_UIController* consent = GDPR_UIController::Instance;
    consent->PressAgree();
    SettingUIController::Instance->SetOnUI();
    run.Seconds(0.5);
    SettingUIController::Instance->PressConsent();
    consent->PressDisagree();
    run.Seconds(0.5);
    ASSERT_EQ(PopupTitleKey(), "Popup_GDPR_N_title");
    PopupUIController* popup = PopupUIController::Instance();
    std::vector<engine::Text*> labels;
    popup->okButton->gameObject().GetComponentsInChildren(labels, true);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0]->text(), "YES");
    popup->okButton->onClick.Invoke();
    run.Frame();
    EXPECT_FALSE(UserData::GetIsAgreeGDPR());
    EXPECT_TRUE(InGameCIController::Instance->IsShown());
    EXPECT_FALSE(consent->IsShown());
    run.Seconds(0.6);
    EXPECT_FALSE(SettingUIController::Instance->IsVisible());
    run.Seconds(0.6);
    ASSERT_TRUE(consent->IsShown()) << "the screen comes back a second later";
    EXPECT_TRUE(consent->IsLaunchLayout());
    consent->PressAgree();
    EXPECT_TRUE(UserData::GetIsAgreeGDPR());
    EXPECT_FALSE(InGameCIController::Instance->IsShown());
}

TEST(Consent, WithdrawingOnAndroidLeavesTheApp) {
    platform::SetCurrentPlatform(platform::PlatformKind::Android);
    GameRun run{nullptr, std::string("it")};
    GDPR_UIController* consent = GDPR_UIController::Instance;
    consent->PressAgree();
    consent->SetOnUI(false, nullptr);
    ASSERT_TRUE(consent->IsShown());
    consent->Refuse();
    platform::SetCurrentPlatform(platform::PlatformKind::Other);
    EXPECT_TRUE(run.world.quitRequested());
    EXPECT_FALSE(UserData::GetIsAgreeGDPR());
    EXPECT_FALSE(InGameCIController::Instance->IsShown()) << "the app quits instead of covering the game";
}

TEST(HowToPlay, PagesOneAtATimeThenFinish) {
    GameRun run;
    TutorialUIController* pages = TutorialUIController::Instance;
    auto shownPage = [&] {
        int shown = -1, count = 0;
        for (size_t i = 0; i < pages->phaseUIObj.size(); ++i)
            if (pages->phaseUIObj[i]->activeSelf()) shown = static_cast<int>(i), ++count;
        return count == 1 ? shown : -1;
    };
    for (int round = 0; round < 2; ++round) {  // a second opening starts at the first page again
        pages->SetOnUI();
        run.Seconds(0.5);
        for (int i = 0; i < TutorialUIController::kPageCount; ++i) {
            EXPECT_EQ(shownPage(), i);
            const bool last = i == TutorialUIController::kPageCount - 1;
            EXPECT_EQ(pages->nextButton->gameObject().activeSelf(), !last) << i;
            EXPECT_EQ(pages->finishButton->gameObject().activeSelf(), last) << i;
            if (!last) pages->PressNext();
        }
        pages->finishButton->onClick.Invoke();
        run.Seconds(0.5);
        EXPECT_FALSE(pages->IsVisible());
    }
}

TEST(SettingsLinks, TheSocialPageAndTheHelpSiteOpenInTheBrowser) {
    GameRun run;
    std::vector<std::string> opened;
    platform::UrlOpener::replacement = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    SettingUIController::Instance->PressSocial();
    UserSupportPopupUIController::instance->PressSupport();
    platform::UrlOpener::replacement = nullptr;
    EXPECT_EQ(opened, (std::vector<std::string>{WebEndpoints::socialPage, WebEndpoints::helpSite}));
    for (engine::Button* b : {SettingUIController::Instance->howToPlayButton, SettingUIController::Instance->supportButton,
                              SettingUIController::Instance->facebookButton})
        EXPECT_TRUE(b->gameObject().activeSelf());
}

}  // namespace
}  // namespace qs
