// Offline gold: the time away read from the stamp (one clock for both ends), the panel's payout
// and its video, and the watcher that stamps and reads around the app's background time.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "../shell/FakeAdService.h"
#include "LobbyScene.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/GoldAndGemUIController.h"
#include "lobby/OfflineGoldUIController.h"
#include "lobby/OfflineTimeWatcher.h"
#include "platform/PlatformKind.h"
#include "shell/AdmobManager.h"
#include "shell/OfflineTime.h"
#include "shell/PopupUIController.h"
#include "shell/ShellSetup.h"
#include "shell/TimeServer.h"

namespace qs {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// A server clock the test sets; nullopt answers as a failed request.
struct FakeServer : TimeServer::Source {
    // Static because TimeServer owns the FakeServer object and the tests have no pointer to it.
    // They set the time here instead.
    static inline std::optional<DateTime> now;
    // Answers inside the call, so a test can check the result on the next line without running a
    // frame.
    void Request(std::function<void(DateTime)> answer) override { answer(now ? *now : TimeServer::FailedTime()); }
};

// Installs the fake clock for one scope and takes it out again at the end, so that later tests do
// not read its time.
struct ServerClock {
    ServerClock() {
        FakeServer::now = Utility::StringToDateTime("2026/06/01 12:00:00");
        TimeServer::SetSource(std::make_unique<FakeServer>());
    }
    ~ServerClock() {
        TimeServer::SetSource(nullptr);
        FakeServer::now.reset();
    }
    // Needs a time to be set: after now.reset() there is no value to add to.
    void Advance(std::chrono::seconds s) { *FakeServer::now += s; }
};

TEST(OfflineTimeTest, TimeAwayCountsOnlyBetweenTwoServerTimesAndIsBounded) {
    const DateTime stamp = Utility::StringToDateTime("2026/06/01 12:00:00");
    struct Case {
        const char* name;
        std::chrono::seconds away;
        bool savedAsServerTime;
        bool serverAnswers;
        int expected;
    };
    // The bare 299 s are returned as they are, so the five-minute minimum is not applied here but
    // where the panel opens. Long absences are cut to kMaxSeconds, and a clock behind the stamp
    // gives 0 and not a negative time. Unless both ends are server times the result is 0, so
    // changing the device clock earns nothing.
    const Case cases[] = {
        {"4:59 away", minutes(4) + seconds(59), true, true, 299},
        {"5:00 away", minutes(5), true, true, 300},
        {"3 h away", hours(3), true, true, 3 * 3600},
        {"30 h away, bounded", hours(30), true, true, OfflineTime::kMaxSeconds},
        {"clock behind the stamp", -hours(2), true, true, 0},
        {"stamp from the device clock", hours(3), false, true, 0},
        {"server silent now", hours(3), true, false, 0},
        {"device clock only at both ends", hours(30), false, false, 0},
    };
    for (const Case& c : cases) {
        const DateTime now = c.serverAnswers ? stamp + c.away : TimeServer::FailedTime();
        EXPECT_EQ(OfflineTime::SecondsAway(now, stamp, c.savedAsServerTime), c.expected) << c.name;
    }
}

TEST(OfflineTimeTest, StampUsesTheServerClockWhenItAnswersAndSaysSoOtherwise) {
    test::LobbyScene scene;
    ServerClock server;
    OfflineTime::Stamp();
    EXPECT_TRUE(UserData::GetIsOfflineSaved());
    EXPECT_EQ(UserData::GetOfflineTime(), *FakeServer::now);
    FakeServer::now.reset();  // the server stops answering
    OfflineTime::Stamp();
    EXPECT_FALSE(UserData::GetIsOfflineSaved());  // a device-clock stamp, never read as a server time
    // Starts at -1 so that a callback that is not run cannot be mistaken for a measured 0.
    int measured = -1;
    // If the stamp were read as a server time, this would count as about ten hours away.
    FakeServer::now = Utility::Now() + hours(10);  // the device clock moved, the server answers again
    OfflineTime::Measure([&](int s) { measured = s; });
    EXPECT_EQ(measured, 0);
}

struct OfflineScene : test::LobbyScene {
    GoldAndGemUIController* bar = GoldAndGemUIController::Build(world);
    OfflineGoldUIController* panel = OfflineGoldUIController::Build(world);
    ShellSetup::Panels panels = ShellSetup::BuildPanels(world);
    OfflineScene() {
        UserConfig::SetInstance(&config);
        Frame(2);
    }
    // One frame in which the app goes to the background (true) or comes back.
    void PauseFrame(bool paused) {
        // The pause is pushed after BeginFrame and before RunFrame, so it belongs to the input of
        // this one frame. LobbyScene::Frame does both steps itself and leaves no room for it.
        engine::Input::BeginFrame();
        engine::Input::PushApplicationPause(paused);
        engine::RunFrame(world, backend);
    }
    // The full payout at the record's current stage and gold level, so a test has to set both
    // before calling it.
    UnlimitInt FourHours() const { return config.GetHourGold(4, UserData::Instance().GetUpgradeLevel(UserConfig::UpgradeType::Gold)); }
};

bool Near(const UnlimitInt& a, const UnlimitInt& b) {
    // Subtracts the smaller from the larger so the difference does not go below zero, then allows
    // 0.1% of b for rounding. With b at zero only an equal amount passes.
    const UnlimitInt d = a > b ? a - b : b - a;
    return !(d > b * 0.001f);
}

TEST(OfflineGoldPanel, PaysTheShareOfFourHoursAtOnceAndShowsTheMinutes) {
    struct Case {
        int seconds;
        bool opens;
        const char* timeText;
        float share;
    };
    // The share is the time away over 240 minutes: 300 s is 5 minutes, 5/240 = 1/48, and three
    // hours are 180/240 = 0.75. Thirty hours stop at the full 240. 299 s is one second short, so
    // the panel stays closed and the close action runs straight away.
    const Case cases[] = {{299, false, "", 0.0f},
                          {300, true, "5/240MIN", 1.0f / 48.0f},
                          {3 * 3600, true, "180/240MIN", 0.75f},
                          {30 * 3600, true, "240/240MIN", 1.0f}};
    for (const Case& c : cases) {
        OfflineScene scene;
        UserData& data = UserData::Instance();
        data.currentStage = 12;
        data.upgradeLevel = {1, 1, 7};
        data.unlimitGold = UnlimitInt(100.0f, 0);
        const std::int64_t saves = UserData::SaveCount();
        bool closed = false;
        scene.panel->SetOnUI(c.seconds, [&] { closed = true; });
        scene.Frame();
        EXPECT_EQ(scene.panel->IsVisible(), c.opens) << c.seconds;
        if (!c.opens) {
            EXPECT_TRUE(closed);
            EXPECT_EQ(data.unlimitGold.StrValue(), "100");
            continue;
        }
        const UnlimitInt expected = scene.FourHours() * c.share;
        EXPECT_TRUE(Near(scene.panel->earnedGold, expected)) << c.seconds << ": " << scene.panel->earnedGold.StrValue();
        // The gold is already in the record while the panel is still open and no button has been
        // pressed. The 100 held before must still be included.
        EXPECT_TRUE(Near(data.unlimitGold, expected + UnlimitInt(100.0f, 0))) << c.seconds;
        EXPECT_GT(UserData::SaveCount(), saves);
        EXPECT_EQ(scene.panel->timeText->text(), c.timeText);
        EXPECT_NEAR(scene.panel->timeGauge->fillAmount, std::min(c.share, 1.0f), 1e-4f);
        EXPECT_FALSE(closed);
        scene.back.HandleBackPress();
        scene.Frame();
        EXPECT_TRUE(closed) << "the back key closes it and runs the close action";
        EXPECT_FALSE(scene.panel->AcceptsInput());
    }
}

// The coin stands clear of the first digit and the two are centred together, for short and
// long amounts (the count-up changes the amount while the panel shows).
TEST(OfflineGoldPanel, TheCoinStandsBeforeTheAmountAndTheRowIsCentred) {
    OfflineScene scene;
    scene.panel->SetOnUI(4 * 3600);
    scene.Frame();
    for (const char* amount : {"5", "720", "98.76AB", "123456789"}) {
        SCOPED_TRACE(amount);
        // Puts the amount in place of the "*" in the label's text. The frame after it lets the row
        // be laid out again for the new width.
        scene.panel->goldText->SetReplacedText("*", amount);
        scene.Frame();
        engine::Text* text = scene.panel->goldText->gameObject().GetComponent<engine::Text>();
        const engine::RectTransform& t = text->rectTransform();
        const engine::RectTransform& coin = scene.panel->goldIcon->rectTransform();
        const float textLeft = t.anchoredPosition.x - t.sizeDelta.x * 0.5f;
        const float coinLeft = coin.anchoredPosition.x - coin.sizeDelta.x * 0.5f;
        const float coinRight = coin.anchoredPosition.x + coin.sizeDelta.x * 0.5f;
        // The width of the drawn characters, not of the label's box, since the row has to be
        // centred on what is seen.
        const float width = text->preferredWidth();
        // Makes sure the text has a real width, so that the checks below do not pass on an empty
        // label.
        ASSERT_GT(width, 40.0f);
        EXPECT_GE(textLeft - coinRight, 10.0f) << "the coin covers the first digit";
        // The row runs from the coin's left edge to the end of the text. The two ends add up to
        // zero when they are equally far from the middle, for example -60 and 60.
        EXPECT_NEAR(coinLeft + (textLeft + width), 0.0f, 1.0f) << "the row is centred";
    }
}

TEST(OfflineGoldPanel, TheVideoPaysTwiceMoreOnceAndSwapsTheControls) {
    OfflineScene scene;
    UserData& data = UserData::Instance();
    data.currentStage = 5;
    data.unlimitGold = UnlimitInt();
    scene.panel->SetOnUI(3600);
    scene.Frame();
    // The panel has paid this once on opening. The video adds twice as much again, which makes the
    // total of three times checked below.
    const UnlimitInt first = scene.panel->earnedGold;
    scene.panel->WatchVideo();
    scene.panel->WatchVideo();  // a second press pays nothing more
    EXPECT_TRUE(Near(data.unlimitGold, first * 3));
    EXPECT_FALSE(scene.panel->adButton->gameObject().activeSelf());
    EXPECT_TRUE(scene.panel->takeButton->gameObject().activeSelf());
    scene.Seconds(2.0f);
    // After the count-up the label shows only the video's part, twice the first amount, and not
    // the sum of both.
    EXPECT_EQ(test::LobbyScene::TextOf(scene.panel->goldText), (first * 2).StrValue() + " gold");
}

TEST(OfflineGoldPanel, OnThePhoneAFailedVideoShowsTheNetworkPopupAndPaysNothingMore) {
    // The fake service and the platform are set before the scene is built, so that the
    // AdmobManager created in it meets them from the start.
    auto sdk = test::FakeAdService::Install();
    sdk->answer = test::FakeAdService::Answer::FailToShow;
    platform::SetCurrentPlatform(platform::PlatformKind::Android);
    {
        OfflineScene scene;
        AdmobManager::GetSharedInstance(scene.world);
        scene.Frame();
        UserData& data = UserData::Instance();
        data.unlimitGold = UnlimitInt();
        scene.panel->SetOnUI(3600);
        scene.Frame();
        // The payout made on opening stays with the player. The failed video must leave the gold
        // at exactly this amount and the video button in place.
        const UnlimitInt once = data.unlimitGold;
        scene.panel->WatchVideo();
        scene.Frame(3);
        EXPECT_TRUE(scene.panels.popup->AcceptsInput());
        EXPECT_EQ(data.unlimitGold.StrValue(), once.StrValue());
        EXPECT_TRUE(scene.panel->adButton->gameObject().activeSelf());
    }
    // Platform and service factory are process-wide, so they are put back for the tests that
    // follow, after the scene in the block above has ended.
    platform::SetCurrentPlatform(platform::PlatformKind::Other);
    AdmobManager::serviceFactory = nullptr;
}

TEST(OfflineTimeWatcherTest, BackgroundAndReturnPayFromFiveMinutesOnOnlyOnce) {
    struct Case {
        std::chrono::seconds away;
        bool opens;
    };
    for (const Case& c : {Case{minutes(4) + seconds(59), false}, Case{minutes(5), true}, Case{hours(30), true}}) {
        OfflineScene scene;
        // Declared after the scene, so the fake clock is taken out before the scene is destroyed.
        ServerClock server;
        auto* watcher = scene.world.CreateObject("Watcher")->AddComponent<OfflineTimeWatcher>();
        scene.Frame(2);  // the start-up reading: no stamp yet, nothing
        EXPECT_FALSE(scene.panel->IsVisible());
        // Going to the background stamps the server time, Advance moves only the fake clock, and
        // the return reads the difference. The test therefore covers thirty hours without waiting.
        scene.PauseFrame(true);
        server.Advance(c.away);
        scene.PauseFrame(false);
        EXPECT_FALSE(scene.panel->IsVisible()) << "not before half a second";
        // The reading follows about half a second after the return, so the panel is still closed
        // in the first check and may open only now.
        scene.Seconds(0.6f);
        EXPECT_EQ(scene.panel->IsVisible(), c.opens) << c.away.count();
        if (c.opens) {
            // Five minutes arrive as 300 s, while thirty hours arrive cut to kMaxSeconds.
            EXPECT_EQ(scene.panel->lastSeconds, std::min<int>(static_cast<int>(c.away.count()), OfflineTime::kMaxSeconds));
            scene.panel->CloseUI();
        }
        // A second return at once finds the time already paid.
        scene.PauseFrame(true);
        scene.PauseFrame(false);
        scene.Seconds(0.6f);
        EXPECT_FALSE(scene.panel->IsVisible());
        // One reading at start-up and one for each of the two returns, including those that paid
        // nothing.
        EXPECT_EQ(watcher->readings, 3);
    }
}

}  // namespace
}  // namespace qs
