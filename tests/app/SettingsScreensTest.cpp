// The screens the settings lead to, in the whole game: the support reward asked of a real
// server on loopback (only a plain whole number in range pays, once, saved at once), the
// consent screen's rules per country and its answers, the terms a Korean device accepts
// first, the how-to-play pages, and the links.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "../support/LoopbackHttpServer.h"
#include "GameRun.h"
#include "core/LocalizationTextSetting.h"
#include "core/UserData.h"
#include "core/Utility.h"
#include "engine/io/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/PlatformKind.h"
#include "platform/UrlOpener.h"
#include "shell/GDPR_UIController.h"
#include "shell/TermUIController.h"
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

// Gives the localization key, not the displayed text. No popup, a hidden popup and a missing title
// all give an empty string, so comparing the result with a key also checks that the popup is up.
std::string PopupTitleKey() {
    const PopupUIController* popup = PopupUIController::Instance();
    return popup && popup->IsVisible() && popup->titleText ? popup->titleText->Key() : std::string();
}

// Points the reward endpoint somewhere for one test and puts it back.
struct RewardServerScope {
    // The member initializer copies the old origin before the body overwrites it. The endpoint is
    // shared by the whole process, so the copy is the only way back.
    explicit RewardServerScope(const std::string& origin) : saved(WebEndpoints::supportRewardServer) {
        WebEndpoints::supportRewardServer = origin;
    }
    // Runs on an early return from a failed ASSERT as well. The time-out goes back to a fixed 5000
    // ms, so a test that shortens it needs one of these scopes alive, even though the constructor
    // does not touch the time-out.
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
    // The server answers in real time, so each frame is followed by a real 2 ms sleep; frames
    // alone could run out before the reply arrives. The 2000 rounds allow at least 4 s, and the
    // loop ends as soon as the request is settled.
    for (int i = 0; i < 2000 && support->RequestPending(); ++i) {
        run.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The answer is settled before its popup has finished opening, so half a second more is run
    // for the checks on the title.
    run.Seconds(0.5);
}

// Reads what has been stored instead of the live UserData, so it shows whether a change was really
// saved. It gives -1 when no record can be decoded, which matches no real gem count.
int StoredGems() {
    const UserDataPeek peek = UserData::PeekStoredRecord();
    return peek.decoded.record ? peek.decoded.record->gem : -1;
}

TEST(SupportReward, OnlyAPlainWholeNumberInRangeIsAReward) {
    // Blanks and line ends around the number are dropped and leading zeros are accepted, so "
    // 25\r\n" and "0025" both give 25. A sign, a decimal point, a blank inside or trailing letters
    // refuse the whole body. The range is 1 to 10000 with both ends included, and the 20-digit row
    // checks that a number too large for an int is refused and not wrapped.
    struct Case {
        const char* body;
        // An empty optional means no reward. A body of "0" also gives the empty value, not a
        // reward of 0.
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
    // The server is declared before the scope, so it is destroyed after it: the endpoint is
    // restored while the server still exists.
    LoopbackHttpServer server(LoopbackHttpServer::Answer(200, "25"));
    RewardServerScope scope(server.Origin());
    // The starting amount is read and not assumed, and the checks below are on the difference of
    // 25.
    const int before = UserData::Instance().gem;
    ClaimAndWait(run);
    EXPECT_EQ(UserData::Instance().gem, before + 25);
    // The live value and the stored one are compared separately, since a reward that was only
    // added in memory would be lost if the game ended here.
    EXPECT_EQ(StoredGems(), before + 25) << "the reward is saved at once";
    EXPECT_EQ(UserSupportPopupUIController::instance->supportRewardRequest, 25);
    EXPECT_EQ(PopupTitleKey(), "Popup_HelpYes_title");
    const std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    // rfind with position 0 can only match at the very start, so this is a prefix test on the
    // request line. The fields below are searched for in the whole request text.
    EXPECT_EQ(requests[0].rfind("POST /HalvernGameData/GameReward.aspx ", 0), 0u) << requests[0];
    EXPECT_NE(requests[0].find("idx=" + UserSupportPopupUIController::UserId()), std::string::npos) << requests[0];
    EXPECT_NE(requests[0].find("gameid=" + WebEndpoints::gameId), std::string::npos) << requests[0];
    EXPECT_EQ(UserSupportPopupUIController::UserId().size(), 12u);

    // The same answer delivered again, late, pays nothing.
    platform::HttpResponse late;
    // The late answer is a good one in every respect: ok, status 200 and a valid body. Only what
    // the controller remembers about the request can keep it from paying a second time.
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
    // 600 ms ends the unanswered request well inside the 4 s or more that the loop below allows.
    // The scope above puts the usual time-out back.
    UserSupportPopupUIController::totalTimeoutMs = 600;
    UserSupportPopupUIController* support = UserSupportPopupUIController::instance;
    // Both calls are made with no frame in between, so the first request is still under way when
    // the second call comes. A single pending request shows that the second call started nothing.
    support->OnStartHalvernDoorCheck();
    support->OnStartHalvernDoorCheck();
    EXPECT_EQ(NetworkRequests::Existing()->Pending(), 1);
    const int before = UserData::Instance().gem;
    // ClaimAndWait is not used here because it presses the claim itself, which would be one more
    // request to account for.
    for (int i = 0; i < 2000 && support->RequestPending(); ++i) {
        run.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(support->RequestPending()) << "the time-out ends the request";
    run.Seconds(0.5);
    EXPECT_EQ(PopupTitleKey(), "Popup_HelpNo_title");
    EXPECT_EQ(UserData::Instance().gem, before);
    // This is an upper limit on purpose: the rule is that no second request goes out, whether or
    // not the server got as far as recording the first.
    EXPECT_LE(server.Requests().size(), 1u);
}

TEST(SupportReward, AnyOtherAnswerGrantsNothingAndSaysSo) {
    // The reply is the raw text the server sends. The "server error" row carries a body of 25 that
    // would be a valid reward, so the status has to be looked at as well as the body. The last row
    // has no HTTP status line at all.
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
    // One game serves all the rows, so state carries over between them, and each row has to leave
    // the screen as it found it.
    GameRun run;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttpServer server(c.reply);
        RewardServerScope scope(server.Origin());
        const int before = UserData::Instance().gem;
        ClaimAndWait(run);
        EXPECT_EQ(UserData::Instance().gem, before);
        // After a paid reward this field holds the amount, 25 in the test above; after a refused
        // answer it has to be 0.
        EXPECT_EQ(UserSupportPopupUIController::instance->supportRewardRequest, 0);
        EXPECT_EQ(PopupTitleKey(), "Popup_HelpNo_title");
        // If this popup stayed open, the next row could find the right title without its own
        // answer having opened anything.
        PopupUIController::Instance()->CloseUI();
        run.Seconds(0.5);
    }
}

TEST(Consent, TheRulesPerCountry) {
    using Step = GDPR_UIController::Step;
    // Decide gets all it needs as arguments, so the rules are tested without a running game. The
    // asking countries here include gb, no, is and li, while ch is not asked, and upper case "FR"
    // counts like lower case. Earlier agreement only matters at launch: "de" from the settings
    // shows the screen either way, so that a player can change the answer. An empty country ends
    // in RunClose, whether at launch or from the settings.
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
        {"FR", true, false, Step::ShowAtLaunch},   {"ch", true, false, Step::AgreeWithoutAsking},
        {"us", true, false, Step::AgreeWithoutAsking}, {"kr", false, false, Step::AgreeWithoutAsking},
        {"us", true, true, Step::RunClose},
        {"", true, false, Step::RunClose},         {"", false, false, Step::RunClose},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GDPR_UIController::Decide(c.launch, c.agreed, c.country), c.step)
            << c.country << (c.launch ? " at launch" : " from the settings") << (c.agreed ? ", agreed" : "");
}

// Outside Europe consent is stored as given without a screen; with no network country nothing
// is known about where the player is, so nothing is stored.
TEST(Consent, OutsideEuropeItIsStoredWithoutAScreenWithNoCountryNothingIs) {
    struct Case {
        const char* country;
        bool stored;
    } cases[] = {{"", false}, {"us", true}, {"kr", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        // The second argument is the network country the game sees; a third one, used in the terms
        // tests, sets the device language.
        GameRun run{nullptr, std::string(c.country)};
        ASSERT_TRUE(run.InLobby());
        EXPECT_FALSE(GDPR_UIController::Instance->IsShown());
        // The key's presence is checked and not its value, because a missing key means "never
        // answered", which is different from a stored refusal.
        EXPECT_EQ(engine::Settings::Current()->HasKey("IsAgreeGDPR"), c.stored);
        if (c.stored) {
            // A second Settings object reads the file again, so the answer has to be on disk and
            // not just in memory. The default of -1 tells a missing key from a stored 0.
            engine::Settings onDisk(engine::Settings::Current()->file());
            EXPECT_EQ(onDisk.GetInt("IsAgreeGDPR", -1), 1);
        }
        // The consent link in the settings has to stay hidden in all three rows, including the one
        // without a country, where nothing was stored.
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
    // Showing the screen must not store anything; the key appears only once the player has
    // answered.
    EXPECT_FALSE(engine::Settings::Current()->HasKey("IsAgreeGDPR"));
    std::vector<std::string> opened;
    // The replacement is static and refers to the local vector, so it has to be set back to null
    // before this test ends. Returning true reports the page as opened although no browser starts.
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
    // The screens open over several frames, so the state of the button is read after half a
    // second.
    run.Seconds(0.5);
    ASSERT_TRUE(SettingUIController::Instance->gdprButton->gameObject().activeInHierarchy());
    SettingUIController::Instance->PressConsent();
    EXPECT_TRUE(consent->IsShown());
    // The same screen object serves both ways in. Opened from the settings it drops the launch
    // layout and shows the disagree button that was hidden at launch.
    EXPECT_FALSE(consent->IsLaunchLayout());
    EXPECT_TRUE(consent->disagreeButton->gameObject().activeInHierarchy());
}

TEST(Consent, RefusingFromTheSettingsCoversTheGameUntilThePlayerAgrees) {
    // The platform decides what a refusal does: here it covers the game, while on Android it quits
    // the app. The setting is shared by the process, so the test names the one it needs.
    platform::SetCurrentPlatform(platform::PlatformKind::Other);
    GameRun run{nullptr, std::string("de")};
    GDPR_UIController* consent = GDPR_UIController::Instance;
    // The screen shown at launch is answered first, because refusing is only offered when it is
    // opened from the settings.
    consent->PressAgree();
    SettingUIController::Instance->SetOnUI();
    run.Seconds(0.5);
    SettingUIController::Instance->PressConsent();
    // Pressing disagree only brings up a question; the refusal takes effect with the popup's ok
    // button, whose label is YES here.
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
    // The wait is cut in two. At about 0.6 s the settings have to be closed, and after 1.2 s in
    // total the one-second delay has passed and the consent screen has to be back.
    run.Seconds(0.6);
    EXPECT_FALSE(SettingUIController::Instance->IsVisible());
    run.Seconds(0.6);
    ASSERT_TRUE(consent->IsShown()) << "the screen comes back a second later";
    // The screen comes back in the launch layout, where there is no disagree button, so agreeing
    // is the way to uncover the game again.
    EXPECT_TRUE(consent->IsLaunchLayout());
    consent->PressAgree();
    EXPECT_TRUE(UserData::GetIsAgreeGDPR());
    EXPECT_FALSE(InGameCIController::Instance->IsShown());
}

TEST(Consent, WithdrawingOnAndroidLeavesTheApp) {
    // Set before the game is built, so the whole run sees Android.
    platform::SetCurrentPlatform(platform::PlatformKind::Android);
    GameRun run{nullptr, std::string("it")};
    GDPR_UIController* consent = GDPR_UIController::Instance;
    consent->PressAgree();
    // The screen opens again although consent is already given, as in the table row for "de", from
    // the settings, agreed.
    consent->SetOnUI(false, nullptr);
    ASSERT_TRUE(consent->IsShown());
    // Calls the refusal itself, leaving out the confirming popup that PressDisagree puts in front
    // of it.
    consent->Refuse();
    // The platform setting outlives this test, so it is put back as soon as the refusal has run.
    platform::SetCurrentPlatform(platform::PlatformKind::Other);
    EXPECT_TRUE(run.world.quitRequested());
    EXPECT_FALSE(UserData::GetIsAgreeGDPR());
    EXPECT_FALSE(InGameCIController::Instance->IsShown()) << "the app quits instead of covering the game";
}

// Runs `open` with the URL opener recording instead of opening.
std::vector<std::string> OpenedBy(const std::function<void()>& open) {
    std::vector<std::string> opened;
    // Only URLs opened while open() is running are recorded; one opened in a later frame would go
    // to the normal opener. Setting the replacement back to null afterwards also drops its
    // reference to the local vector.
    platform::UrlOpener::replacement = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    open();
    platform::UrlOpener::replacement = nullptr;
    return opened;
}

// Keeps the first 10 characters, the date without the time, and turns its slashes into dashes,
// which is the form the popup's message uses.
std::string TodayDashed() {
    std::string today = Utility::DateTimeToString(Utility::Today()).substr(0, 10);
    std::replace(today.begin(), today.end(), '/', '-');
    return today;
}

// Only a Korean device that has not accepted yet sees the terms; everyone else has them stored
// as accepted at once, with notifications left as they were.
TEST(Terms, ShownOnlyToAKoreanDeviceUntilAccepted) {
    struct Case {
        const char* language;
        bool shown;
    } cases[] = {{"ko", true}, {"en", false}, {"ja", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        GameRun run{nullptr, std::string("us"), c.language};
        ASSERT_TRUE(run.InLobby()) << run.error();
        TermUIController* terms = TermUIController::Instance;
        ASSERT_NE(terms, nullptr);
        EXPECT_EQ(terms->IsShown(), c.shown);
        engine::Settings onDisk(engine::Settings::Current()->file());
        // -1 means that the key is not in the file. A Korean device has no acceptance stored yet
        // but has notifications stored as 0; the other languages have acceptance stored as 1 and
        // no notification key at all.
        EXPECT_EQ(onDisk.GetInt("IsPolicyAgree", -1), c.shown ? -1 : 1);
        EXPECT_EQ(onDisk.GetInt("IsPushOnOff", -1), c.shown ? 0 : -1) << "notifications off until accepted";
        if (!c.shown) continue;
        terms->CloseUI();
        EXPECT_FALSE(terms->IsShown());
        int closed = 0;
        // Once the terms are accepted, SetOnUI shows nothing but still calls the callback, exactly
        // once and before it returns. Whatever waits for the terms would otherwise never go on.
        terms->SetOnUI([&] { ++closed; });
        EXPECT_FALSE(terms->IsShown()) << "accepted once, never shown again";
        EXPECT_EQ(closed, 1);
    }
}

TEST(Terms, BothTicksTurnNotificationsOnAndOnlyThePopupsOkCloses) {
    GameRun run{nullptr, std::string("us"), "ko"};
    TermUIController* terms = TermUIController::Instance;
    ASSERT_TRUE(terms->IsShown());
    // The ticks are toggles, so the two presses cancel out, and after the next line only the
    // policy box is ticked.
    terms->PressTermAgree();
    terms->PressTermAgree();  // ticked and unticked again
    terms->PressPolicyAgree();  // one box is not enough
    run.Seconds(0.5);
    EXPECT_FALSE(PopupUIController::Instance()->IsVisible());
    EXPECT_FALSE(UserData::GetIsPushOnOff());
    EXPECT_TRUE(terms->policyCheckImage->activeSelf());
    EXPECT_FALSE(terms->termCheckImage->activeSelf());

    // The second tick completes the pair and has two effects at once: the popup opens and
    // notifications go on. Acceptance itself is not stored until the popup's ok button is pressed.
    terms->PressTermAgree();
    run.Seconds(0.5);
    PopupUIController* popup = PopupUIController::Instance();
    ASSERT_TRUE(popup->IsVisible());
    EXPECT_TRUE(UserData::GetIsPushOnOff());
    std::vector<engine::Text*> texts;
    popup->gameObject().GetComponentsInChildren(texts, true);
    bool dated = false;
    // All texts of the popup are searched, so the test does not depend on which of them carries
    // the message.
    for (engine::Text* t : texts) dated |= t->text().find(TodayDashed()) != std::string::npos;
    EXPECT_TRUE(dated) << "the message carries today's date " << TodayDashed();
    EXPECT_TRUE(terms->IsShown()) << "the screen waits for the popup's ok";
    EXPECT_FALSE(UserData::GetIsPolicyAgree());

    popup->okButton->onClick.Invoke();
    run.Seconds(0.5);
    EXPECT_FALSE(terms->IsShown());
    engine::Settings onDisk(engine::Settings::Current()->file());
    EXPECT_EQ(onDisk.GetInt("IsPolicyAgree", -1), 1);
    EXPECT_EQ(onDisk.GetInt("IsPushOnOff", -1), 1);
}

TEST(Terms, TheLinksOpenTheTermsAndThePrivacyPages) {
    GameRun run{nullptr, std::string("us"), "ko"};
    TermUIController* terms = TermUIController::Instance;
    // The whole list is compared, so a button that opens its page twice, or another page as well,
    // fails too.
    EXPECT_EQ(OpenedBy([&] { terms->terms1Button->onClick.Invoke(); }),
              std::vector<std::string>{WebEndpoints::makersSite + "/%EA%B2%8C%EC%9E%84%EC%9D%B4%EC%9A%A9%EC%95%BD%EA%B4%80/"});
    EXPECT_EQ(OpenedBy([&] { terms->terms2Button->onClick.Invoke(); }),
              std::vector<std::string>{WebEndpoints::makersSite + "/privacy-policy/"});
}

// The launch chain: terms first, then the consent, for each device language and network.
TEST(Terms, AKoreanDeviceInEuropeAcceptsTheTermsThenIsAskedForConsent) {
    struct Case {
        const char* language;
        const char* country;
        bool terms;
        // What is expected once the terms are out of the way; for a device that never sees the
        // terms, that is right at launch.
        bool consentAfter;
    } cases[] = {{"ko", "de", true, true}, {"ko", "us", true, false}, {"en", "de", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " in " + c.country);
        GameRun run{nullptr, std::string(c.country), c.language};
        ASSERT_TRUE(run.InLobby()) << run.error();
        TermUIController* terms = TermUIController::Instance;
        GDPR_UIController* consent = GDPR_UIController::Instance;
        EXPECT_EQ(terms->IsShown(), c.terms);
        if (c.terms) {
            EXPECT_FALSE(consent->IsShown()) << "the consent waits for the terms";
            terms->PressPolicyAgree();
            terms->PressTermAgree();
            run.Seconds(0.5);
            // The ok button closes the terms and lets the launch go on. The consent screen follows
            // for "de" but not for "us", where consent is stored without asking.
            PopupUIController::Instance()->okButton->onClick.Invoke();
            run.Seconds(0.5);
            EXPECT_FALSE(terms->IsShown());
        }
        EXPECT_EQ(consent->IsShown(), c.consentAfter);
        if (c.consentAfter) {
            EXPECT_TRUE(consent->IsLaunchLayout());
        }
    }
}

TEST(HowToPlay, PagesOneAtATimeThenFinish) {
    GameRun run;
    TutorialUIController* pages = TutorialUIController::Instance;
    // Gives the index of the active page only if exactly one is active. With none or several it
    // gives -1, which equals no page number, so overlapping pages fail the check below.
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
            // Next and finish take turns: next shows on every page but the last, and finish only
            // on the last.
            EXPECT_EQ(pages->nextButton->gameObject().activeSelf(), !last) << i;
            EXPECT_EQ(pages->finishButton->gameObject().activeSelf(), last) << i;
            // Next is not pressed on the last page, where its button is hidden and finish closes
            // the screen.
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
    // The order counts as well: the social page was pressed first, then the help site.
    EXPECT_EQ(opened, (std::vector<std::string>{WebEndpoints::socialPage, WebEndpoints::helpSite}));
    // The settings screen is not opened in this test, so the buttons' own active flag is read and
    // not whether they can be seen.
    for (engine::Button* b : {SettingUIController::Instance->howToPlayButton, SettingUIController::Instance->supportButton,
                              SettingUIController::Instance->facebookButton})
        EXPECT_TRUE(b->gameObject().activeSelf());
}

}  // namespace
}  // namespace qs
