// The rewarded-video protocol and its service against a scripted SDK: what each answer pays,
// what the player sees, and the service's own reloads and sound switch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../lobby/LobbyScene.h"
#include "FakeAdService.h"
#include "core/UserData.h"
#include "platform/PlatformKind.h"
#include "shell/AdmobManager.h"
#include "shell/LoadingUIController.h"
#include "shell/PopupUIController.h"
#include "shell/RewardedVideo.h"
#include "shell/ShellSetup.h"

namespace qs {
namespace {

using test::FakeAdService;
using Answer = FakeAdService::Answer;

// A lobby scene that runs as a phone. The scripted SDK and the panels are member initialisers, so
// both are set up before the constructor body picks the platform and creates the ad manager.
struct PhoneScene : test::LobbyScene {
    std::shared_ptr<FakeAdService::Script> sdk = FakeAdService::Install();
    ShellSetup::Panels panels = ShellSetup::BuildPanels(world);
    explicit PhoneScene(platform::PlatformKind kind = platform::PlatformKind::Android) {
        platform::SetCurrentPlatform(kind);
        AdmobManager::GetSharedInstance(world);
        Frame(2);
    }
    // Platform and factory are shared by the whole process; left as they are, the next test would
    // still run as a phone.
    ~PhoneScene() {
        platform::SetCurrentPlatform(platform::PlatformKind::Other);
        AdmobManager::serviceFactory = nullptr;
    }
    bool PopupShown() const { return panels.popup->IsVisible() && panels.popup->AcceptsInput(); }
};

struct Counts {
    int rewards = 0, shows = 0, closes = 0, fails = 0;
};

// The callbacks hold a reference to the counter, so it must outlive the call. The reward also adds
// 10 gems, which lets a test tell from the record how often it was paid.
RewardedVideo::Offer CountingOffer(Counts& c) {
    RewardedVideo::Offer offer;
    offer.reward = [&c] {
        ++c.rewards;
        UserData::Instance().gem += 10;
    };
    offer.showReward = [&c] { ++c.shows; };
    offer.closed = [&c] { ++c.closes; };
    offer.failed = [&c] { ++c.fails; };
    return offer;
}

// A reward counts only before the close and only the first time. A close without a reward ends the
// offer quietly, while a video that cannot be shown or never loads calls the failure callback and
// brings up the popup.
TEST(RewardedVideoProtocol, EachAnswerPaysAtMostOnceAndTellsThePlayer) {
    struct Case {
        const char* name;
        bool loads;
        Answer answer;
        int rewards;  // also the views counted
        int shows, closes, fails;
        bool popup;
    };
    const Case cases[] = {
        {"watched to the end", true, Answer::EarnThenClose, 1, 1, 1, 0, false},
        {"closed early", true, Answer::CloseOnly, 0, 0, 1, 0, false},
        {"failed to show", true, Answer::FailToShow, 0, 0, 0, 1, true},
        {"never loads", false, Answer::EarnThenClose, 0, 0, 0, 1, true},
        {"reward after the close", true, Answer::CloseThenEarn, 0, 0, 1, 0, false},
        {"reward twice", true, Answer::EarnTwiceThenClose, 1, 1, 1, 0, false},
    };
    for (const Case& c : cases) {
        PhoneScene scene;
        scene.sdk->loads = c.loads;
        scene.sdk->loaded = c.loads;
        scene.sdk->answer = c.answer;
        UserData& data = UserData::Instance();
        const int views = data.adViewCount;
        const int gems = data.gem;
        const std::int64_t saves = UserData::SaveCount();
        Counts n;
        RewardedVideo::Call call = RewardedVideo::Play(scene.world, CountingOffer(n));
        scene.Frame();
        // After one frame either the loading panel covers the wait or the call is already
        // finished.
        EXPECT_TRUE(scene.panels.loading->IsVisible() || !call.Pending()) << c.name;
        scene.Seconds(6.0f);  // past the 5 s wait for a loaded video
        EXPECT_EQ(n.rewards, c.rewards) << c.name;
        EXPECT_EQ(data.adViewCount - views, c.rewards) << c.name;
        EXPECT_EQ(data.gem - gems, 10 * c.rewards) << c.name;
        EXPECT_EQ(n.shows, c.shows) << c.name;
        EXPECT_EQ(n.closes, c.closes) << c.name;
        EXPECT_EQ(n.fails, c.fails) << c.name;
        EXPECT_EQ(scene.PopupShown(), c.popup) << c.name;
        EXPECT_FALSE(scene.panels.loading->AcceptsInput()) << c.name;
        EXPECT_FALSE(call.Pending()) << c.name;
        if (c.rewards > 0) {
            EXPECT_GT(UserData::SaveCount(), saves) << c.name;
        }
        if (c.closes > 0) {
            EXPECT_TRUE(UserData::GetIsOfflineSaved()) << c.name;  // stamped with the server clock
        }
        // Whatever the outcome, the manager must be free again and the sound back on, or the next
        // offer would suffer from this one.
        EXPECT_FALSE(AdmobManager::Existing()->IsBusy()) << c.name;
        EXPECT_FALSE(AdmobManager::Existing()->IsSoundOff()) << c.name;
    }
}

TEST(RewardedVideoProtocol, AnswersAfterTheFeatureCancelledAreDropped) {
    PhoneScene scene;
    // With this answer the SDK sends nothing by itself, so the test fires the events by hand when
    // it wants them.
    scene.sdk->answer = Answer::Nothing;
    Counts n;
    RewardedVideo::Call call = RewardedVideo::Play(scene.world, CountingOffer(n));
    scene.Frame(3);
    // The video must be on screen before the cancel; otherwise the late answers would belong to a
    // call that never reached the SDK.
    ASSERT_EQ(scene.sdk->shows, 1);
    call.Cancel();  // the panel that offered it went away
    const int views = UserData::Instance().adViewCount;
    scene.sdk->events.earnedReward();
    scene.sdk->events.closed();
    scene.Frame(2);
    EXPECT_EQ(n.rewards, 0);
    EXPECT_EQ(n.shows, 0);
    EXPECT_EQ(UserData::Instance().adViewCount, views);
    EXPECT_FALSE(scene.panels.loading->AcceptsInput());
}

TEST(RewardedVideoProtocol, AnswersComeAtTheEndOfTheFrameInTheirOrder) {
    PhoneScene scene;
    scene.sdk->answer = Answer::Nothing;
    std::string order;
    RewardedVideo::Offer offer;
    offer.reward = [&] { order += "R"; };
    offer.showReward = [&] { order += "S"; };
    offer.closed = [&] { order += "C"; };
    // The returned handle is dropped here, yet the answers still arrive: letting go of it is not
    // the same as Cancel.
    RewardedVideo::Play(scene.world, std::move(offer));
    scene.Frame(2);
    scene.sdk->events.earnedReward();
    scene.sdk->events.closed();
    EXPECT_EQ(order, "");  // nothing runs inside the SDK's call
    scene.Frame();
    // showReward has no event of its own: it follows the reward and still comes before the close.
    EXPECT_EQ(order, "RSC");
}

TEST(RewardedVideoProtocol, DesktopGrantsAtOnceWithoutPanels) {
    test::LobbyScene scene;
    ShellSetup::Panels panels = ShellSetup::BuildPanels(scene.world);
    scene.Frame();
    Counts n;
    const int views = UserData::Instance().adViewCount;
    RewardedVideo::Call call = RewardedVideo::Play(scene.world, CountingOffer(n));
    // Checked before another frame runs: on the desktop Play calls all three callbacks itself
    // before it returns.
    EXPECT_EQ(n.rewards, 1);
    EXPECT_EQ(n.shows, 1);
    EXPECT_EQ(n.closes, 1);
    EXPECT_EQ(UserData::Instance().adViewCount, views + 1);
    EXPECT_TRUE(call.Rewarded());
    scene.Frame();
    EXPECT_FALSE(panels.loading->AcceptsInput());
}

TEST(AdmobManagerTest, FailedLoadsRetryWithAGrowingWaitThatStopsGrowing) {
    PhoneScene scene;
    AdmobManager& ads = *AdmobManager::Existing();
    scene.sdk->loads = false;
    ads.RequestRewardBasedVideo();
    // Twelve waits growing by 5 s from 0.1 s add up to 331.2 s, so 600 s leaves room for them even
    // if no cap held them down.
    scene.Seconds(600.0f);
    const std::vector<float>& waits = ads.reloadWaits();
    ASSERT_GE(waits.size(), 12u);
    const float expected[] = {0.1f, 5.1f, 10.1f, 15.1f, 20.1f};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(waits[i], expected[i], 1e-4f) << i;
    for (float w : waits) EXPECT_LE(w, AdmobManager::kMaxLoadDelay);
    // Once the cap is reached the wait stays there, so the latest one equals the limit.
    EXPECT_FLOAT_EQ(waits.back(), AdmobManager::kMaxLoadDelay);
    // A close resets the wait: the next failure retries quickly again.
    scene.sdk->loads = true;
    // Marked as loaded by hand so that Play can show it at once and need not sit out the long
    // retry.
    scene.sdk->loaded = true;
    scene.sdk->answer = Answer::CloseOnly;
    Counts n;
    RewardedVideo::Play(scene.world, CountingOffer(n));
    scene.Frame(2);
    EXPECT_FLOAT_EQ(ads.rewardedAdLoadDelay, 0.0f);
}

TEST(AdmobManagerTest, ALoadedVideoShowsAtOnceAndSoundReturnsAfterTheClose) {
    PhoneScene scene;
    scene.sdk->answer = Answer::Nothing;
    AdmobManager& ads = *AdmobManager::Existing();
    Counts n;
    RewardedVideo::Play(scene.world, CountingOffer(n));
    scene.Frame();
    EXPECT_EQ(scene.sdk->shows, 1);  // no polling wait
    EXPECT_TRUE(ads.IsSoundOff());
    const int loadsBefore = scene.sdk->loadRequests;
    scene.sdk->events.closed();
    // Checked before the next frame: unlike the offer's answers, the reload is requested inside
    // the SDK's close call.
    EXPECT_EQ(scene.sdk->loadRequests, loadsBefore + 1);  // the next video loads at once
    scene.Frame();
    // The sound comes back after a short delay, longer than this one frame but over once another
    // 0.15 s have passed.
    EXPECT_TRUE(ads.IsSoundOff());
    scene.Seconds(0.15f);
    EXPECT_FALSE(ads.IsSoundOff());
}

TEST(AdmobManagerTest, ASecondRequestWhileOneIsOnItsWayGetsNoAnswers) {
    PhoneScene scene;
    scene.sdk->answer = Answer::Nothing;
    Counts first, second;
    RewardedVideo::Play(scene.world, CountingOffer(first));
    scene.Frame();
    // The first call still holds the manager, so this one comes back already finished and hears
    // nothing, not even a failure. The events below go to the first offer.
    RewardedVideo::Call late = RewardedVideo::Play(scene.world, CountingOffer(second));
    EXPECT_FALSE(late.Pending());
    scene.sdk->events.earnedReward();
    scene.sdk->events.closed();
    scene.Frame();
    EXPECT_EQ(first.rewards, 1);
    EXPECT_EQ(second.rewards + second.closes + second.fails, 0);
}

}  // namespace
}  // namespace qs
