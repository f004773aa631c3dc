// The start-up sequence on a real world, run frame by frame headless: services created on
// first use and kept, configuration and record loaded, the launch event logged, and the game
// scene one second (game time) later.
#include <gtest/gtest.h>

#include <fstream>

#include "core/UserData.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/World.h"
#include "platform/Analytics.h"
#include "platform/PlatformKind.h"
#include "shell/AdmobManager.h"
#include "shell/AppTrackingAuthorization.h"
#include "shell/LoadingSceneManager.h"
#include "shell/LocalPushManager.h"
#include "shell/MobileSocialPlatformManager.h"
#include "tests/core/TempStore.h"

namespace {

using qs::LoadingSceneManager;
using Status = platform::TrackingConsent::AuthorizationStatus;

// A consent service that answers with a fixed status.
class FixedConsent final : public platform::TrackingConsent {
public:
    explicit FixedConsent(AuthorizationStatus s) : status_(s) {}
    // The handler runs before this call returns, so a caller has to be ready for the answer inside
    // its own request.
    void RequestAuthorization(Handler onStatus) override { onStatus(status_); }
    AuthorizationStatus Status() const override { return status_; }

private:
    AuthorizationStatus status_;
};

// Each test gets its own store, analytics log and world, while UserData, the log and the consent
// service are reached through static calls and have to be reset by hand. TearDown runs before the
// members are destroyed, so the log is closed while store still exists.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        qs::UserData::ResetInstance();
        platform::Analytics::Open(store.Dir() / platform::Analytics::kFileName);
        // The builder stands in for the real game scene and notes the game time at which it was
        // built. It captures the fixture, which owns world, so the pointer stays valid for as long
        // as world can call it.
        world.RegisterScene(LoadingSceneManager::kGameSceneName, [this](engine::World& w) {
            gameSceneBuiltAt = w.time().time;
            w.CreateObject("GameSceneRoot");
        });
    }
    void TearDown() override {
        platform::Analytics::Close();
        // Drops a FixedConsent that a test may have installed, which would otherwise answer in the
        // tests that follow.
        qs::AppTrackingTransparency::SetService(nullptr);
        qs::UserData::ResetInstance();
    }

    // Runs 1/60-s frames until the game scene is built or `seconds` of game time passed.
    void RunUntilGameScene(double seconds) {
        engine::NullBackend backend(1.0 / 60.0);
        // Reaching the time limit is no failure here, so callers check the scene name or the build
        // time themselves. A requested quit ends the loop at once, and no further frames run after
        // a start-up error.
        while (world.sceneName() != LoadingSceneManager::kGameSceneName && world.time().time < seconds &&
               !world.quitRequested())
            engine::RunFrame(world, backend);
    }

    // Reads the log while Analytics still has it open, so an event counts only once it has reached
    // the file. A file that can't be opened gives an empty list.
    std::vector<std::string> AnalyticsEvents() {
        std::ifstream in(store.Dir() / platform::Analytics::kFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    qs::test::TempStore store;
    engine::World world;
    // Stays negative until the scene is built, so a lower bound of 1.0 also fails when the scene
    // never came.
    double gameSceneBuiltAt = -1.0;
};

TEST_F(Startup, AFreshInstallReachesTheGameSceneOneSecondAfterTheLoads) {
    int configLoads = 0;
    int cloudChecks = 0;
    qs::StartupHooks hooks;
    // An empty string reports success; any text is the error that stops start-up, as the
    // configuration failure test shows. The twelve entries written here must turn up in
    // UserData::GetLimits.
    hooks.loadConfiguration = [&](qs::UserData::Limits& limits) {
        ++configLoads;
        limits.talentMaxLevel.assign(12, 3);
        return std::string();
    };
    // Both hooks raise the same counter, so one check for zero covers the cloud check and the
    // sign-in together.
    hooks.checkCloudSave = [&](std::function<void()>) { ++cloudChecks; };
    hooks.authenticate = [&](std::function<void(bool)>) { ++cloudChecks; };
    int placed = 0;
    // Runs while the loading scene is being put together, before AppTrackingAuthorization exists.
    // The object it makes is marked to survive scene loads, which is why Find still sees it in the
    // game scene.
    hooks.placeSceneManagers = [&](engine::World& w) {
        ++placed;
        EXPECT_EQ(qs::AppTrackingAuthorization::Instance, nullptr) << "placed before the rest of the scene";
        w.DontDestroyOnLoad(w.CreateObject("AudioManager"));
    };
    qs::RegisterLoadingScene(world, hooks);
    world.LoadScene(LoadingSceneManager::kLoadingSceneName);
    RunUntilGameScene(5.0);

    EXPECT_EQ(world.sceneName(), LoadingSceneManager::kGameSceneName);
    // The window of 0.1 s leaves six frames of 1/60 s for the loads and the scene change on top of
    // the one-second wait.
    EXPECT_GE(gameSceneBuiltAt, 1.0);
    EXPECT_LT(gameSceneBuiltAt, 1.1);
    EXPECT_EQ(configLoads, 1);
    EXPECT_EQ(placed, 1);
    EXPECT_NE(world.Find("AudioManager"), nullptr);
    EXPECT_EQ(cloudChecks, 0) << "no sign-in or cloud check without IsAutoSocialAuthenticate";
    EXPECT_TRUE(LoadingSceneManager::LastLoadReport().newRecord);
    EXPECT_EQ(qs::UserData::Instance().currentStage, 3);
    EXPECT_EQ(qs::UserData::GetLimits().talentMaxLevel.size(), 12u);

    // The services outlived the loading scene, under their class names; the loading scene's
    // own objects did not.
    for (const char* name : {"AdmobManager", "LocalPushManager", "MobileSocialPlatformManager"})
        EXPECT_NE(world.Find(name), nullptr) << name;
    EXPECT_EQ(world.Find("LoadingSceneManager"), nullptr);
    EXPECT_EQ(qs::AppTrackingAuthorization::Instance, nullptr);
    // These accessors can create their service on first use, so they come after the Find checks;
    // called earlier, they could make the very objects those checks look for.
    EXPECT_TRUE(qs::AdmobManager::GetSharedInstance(world).service().IsInitialized());
    EXPECT_TRUE(qs::MobileSocialPlatformManager::Instance(world).service().IsInitialized());
    EXPECT_EQ(&qs::AdmobManager::GetSharedInstance(world), qs::AdmobManager::Existing());

    const auto events = AnalyticsEvents();
    ASSERT_EQ(events.size(), 1u);
    // This is a plain substring search in the JSON line, so it depends on there being no space
    // around the colon.
    EXPECT_NE(events[0].find("\"event\":\"zirozedo_lanch\""), std::string::npos) << events[0];
}

TEST_F(Startup, AutoSignInAsksTheCloudSaveAndDoesNotHoldUpTheGame) {
    qs::UserData::SetIsAutoSocialAuthenticate(true);
    int cloudChecks = 0;
    qs::StartupHooks hooks;
    // No authenticate hook is set, yet the cloud check is asked: off the mobile platforms it
    // doesn't wait for a sign-in.
    hooks.checkCloudSave = [&](std::function<void()> onSuccess) {
        ++cloudChecks;
        (void)onSuccess;  // never answers
    };
    qs::RegisterLoadingScene(world, hooks);
    world.LoadScene(LoadingSceneManager::kLoadingSceneName);
    RunUntilGameScene(5.0);
    EXPECT_EQ(cloudChecks, 1);
    EXPECT_EQ(world.sceneName(), LoadingSceneManager::kGameSceneName);
    // The untouched -1 would pass this bound too; the scene name check before it shows that the
    // scene was built.
    EXPECT_LT(gameSceneBuiltAt, 1.1);
}

// Android and iOS sign in first and ask the cloud save only once signed in; a sign-in that
// never answers does not hold up the game scene.
TEST_F(Startup, MobileAutoSignInThenCloudCheck) {
    // Set once for all three cases, so the flag has to outlive the ResetInstance in each pass;
    // otherwise signIns would stay 0.
    qs::UserData::SetIsAutoSocialAuthenticate(true);
    const struct {
        const char* name;
        std::optional<bool> answer;  // nullopt: never answers
        int expectedCloudChecks;
    } cases[] = {{"signed in", true, 1}, {"sign-in failed", false, 0}, {"no answer", std::nullopt, 0}};
    for (const auto& c : cases) {
        engine::World w;
        double builtAt = -1.0;
        w.RegisterScene(LoadingSceneManager::kGameSceneName, [&](engine::World& ww) { builtAt = ww.time().time; });
        int signIns = 0, cloudChecks = 0;
        qs::StartupHooks hooks;
        hooks.authenticate = [&](std::function<void(bool)> onResult) {
            ++signIns;
            // Tests whether there is an answer, not its value: a failed sign-in still calls
            // onResult(false), and only nullopt leaves the caller waiting.
            if (c.answer) onResult(*c.answer);
        };
        hooks.checkCloudSave = [&](std::function<void()>) { ++cloudChecks; };
        // The platform is a process-wide setting, so it is chosen before the scene is loaded and
        // put back to Other straight after the frames, before the checks.
        platform::SetCurrentPlatform(platform::PlatformKind::Android);
        qs::UserData::ResetInstance();
        qs::RegisterLoadingScene(w, hooks);
        w.LoadScene(LoadingSceneManager::kLoadingSceneName);
        engine::NullBackend backend(1.0 / 60.0);
        // At most 300 frames, or 5 s of game time; normally it ends a little after frame 60, when
        // builtAt turns positive.
        for (int frame = 0; frame < 300 && builtAt < 0; ++frame) engine::RunFrame(w, backend);
        platform::SetCurrentPlatform(platform::PlatformKind::Other);
        EXPECT_EQ(signIns, 1) << c.name;
        EXPECT_EQ(cloudChecks, c.expectedCloudChecks) << c.name;
        EXPECT_GE(builtAt, 1.0) << c.name;
        EXPECT_LT(builtAt, 1.1) << c.name;
    }
}

TEST_F(Startup, EveryTrackingAnswerOnlyGetsLogged) {
    for (Status answer : {Status::denied, Status::restricted, Status::authorized}) {
        engine::World w;
        bool built = false;
        w.RegisterScene(LoadingSceneManager::kGameSceneName, [&](engine::World&) { built = true; });
        // Installed before the loading scene so that the request made there finds it. The service
        // takes ownership, and each pass replaces the one before.
        qs::AppTrackingTransparency::SetService(std::make_unique<FixedConsent>(answer));
        qs::UserData::ResetInstance();
        // With no hooks set at all, start-up must still get through to the game scene.
        qs::RegisterLoadingScene(w, {});
        w.LoadScene(LoadingSceneManager::kLoadingSceneName);
        engine::NullBackend backend(1.0 / 60.0);
        // 120 frames are 2 s, twice the wait before the game scene.
        for (int frame = 0; frame < 120 && !built; ++frame) engine::RunFrame(w, backend);
        EXPECT_TRUE(built) << platform::TrackingConsent::StatusName(answer);
    }
}

TEST_F(Startup, AConfigurationFailureStopsStartUpWithItsMessage) {
    qs::StartupHooks hooks;
    hooks.loadConfiguration = [](qs::UserData::Limits&) {
        return std::string("ConfigData/vantor_tank: line 3: unexpected end of file");
    };
    qs::RegisterLoadingScene(world, hooks);
    world.LoadScene(LoadingSceneManager::kLoadingSceneName);
    RunUntilGameScene(5.0);
    EXPECT_TRUE(world.quitRequested());
    EXPECT_NE(world.sceneName(), LoadingSceneManager::kGameSceneName);
    EXPECT_EQ(LoadingSceneManager::StartupError(), "ConfigData/vantor_tank: line 3: unexpected end of file");
    // Holds only because the configuration is loaded before the record; the other order could
    // leave a new record behind a failed start.
    EXPECT_TRUE(qs::UserData::StoredRecordText().empty()) << "no record is touched when start-up stops";
}

TEST(AppTrackingAuthorization, ReadsTheConsentServicesJsonAnswer) {
    engine::World w;
    auto* receiver = w.CreateObject("AppTrackingAuthorization")->AddComponent<qs::AppTrackingAuthorization>();
    std::vector<Status> answers;
    receiver->onStatusAction = [&](Status s) { answers.push_back(s); };
    // Code 2 arrives as denied and code 3 as authorized. Text that isn't JSON and the unknown code
    // 9 must not call the action at all, so exactly two answers are expected, in call order.
    receiver->DoOnCallBackAuthorization(R"({"statusCode":2})");
    receiver->DoOnCallBackAuthorization("garbage");
    receiver->OnCallBackAuthorizationForNoneIOS(3);
    receiver->OnCallBackAuthorizationForNoneIOS(9);
    EXPECT_EQ(answers, (std::vector<Status>{Status::denied, Status::authorized}));
}

}  // namespace
