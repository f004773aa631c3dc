// Leaving and coming back: the record is on disk the moment the app goes to the background or
// quits, the one return reminder follows the notification switch, and coming back withdraws it.
#include <gtest/gtest.h>

#include <fstream>

#include "../lobby/LobbyScene.h"
#include "platform/PlatformKind.h"
#include "platform/SimulatedNotificationService.h"
#include "shell/AppLifecycle.h"
#include "shell/LocalPushManager.h"

namespace qs {
namespace {

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct AndroidPlatform {
    AndroidPlatform() { platform::SetCurrentPlatform(platform::PlatformKind::Android); }
    ~AndroidPlatform() { platform::SetCurrentPlatform(platform::PlatformKind::Other); }
};

// The simulated phone's notification service, built by the manager from the platform.
struct PhoneScene : AndroidPlatform, test::LobbyScene {
    LocalPushManager& push = LocalPushManager::SharedInstance(world);
    AppLifecycle* lifecycle = world.CreateObject("AppLifecycle")->AddComponent<AppLifecycle>();
    platform::SimulatedNotificationService& Phone() {
        return dynamic_cast<platform::SimulatedNotificationService&>(push.service());
    }
    std::filesystem::path Log() const { return store.Dir() / platform::SimulatedNotificationService::kLogFile; }
    // The app goes to the background (true) or comes back, as SDL reports it.
    void Pause(bool paused) {
        engine::Input::BeginFrame();
        engine::Input::PushApplicationPause(paused);
        engine::RunFrame(world, backend);
    }
};

TEST(AppLifecycle, LeavingSchedulesOneReminderWhenNotificationsAreOn) {
    for (bool pushOn : {true, false}) {
        SCOPED_TRACE(pushOn ? "notifications on" : "notifications off");
        PhoneScene s;
        UserData::SetIsPushOnOff(pushOn);
        s.push.InitializePushNotification();
        ASSERT_EQ(s.Phone().Channels().size(), 1u);
        EXPECT_EQ(s.Phone().Channels()[0].id, "default_channel");
        EXPECT_EQ(s.Phone().Channels()[0].importance, 4);
        s.Pause(true);
        AppLifecycle::OnApplicationQuit();  // leaving twice still leaves one reminder
        const auto& pending = s.Phone().PendingNotifications();
        if (!pushOn) {
            EXPECT_TRUE(pending.empty());
            continue;
        }
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0].notification.title, "Your tank is waiting!");
        EXPECT_EQ(pending[0].notification.channelId, "default_channel");
        EXPECT_EQ(pending[0].notification.smallIcon, "icon_small");
        EXPECT_EQ(pending[0].notification.largeIcon, "icon_large");
        EXPECT_DOUBLE_EQ(pending[0].notification.intervalSeconds, 14400.0);
        // Coming back withdraws it; the phone's log has every call, one JSON line each.
        s.Pause(false);
        EXPECT_TRUE(s.Phone().PendingNotifications().empty());
        const std::vector<std::string> log = Lines(s.Log());
        ASSERT_GE(log.size(), 4u);
        EXPECT_NE(log.front().find("\"event\":\"channel\""), std::string::npos) << log.front();
        EXPECT_NE(log.back().find("\"event\":\"cancel_all\""), std::string::npos) << log.back();
        int scheduled = 0;
        for (const std::string& line : log) scheduled += line.find("\"event\":\"schedule\"") != std::string::npos;
        EXPECT_EQ(scheduled, 2);
    }
}

// What the player had is on disk when the app leaves: background (SDL's event, a minimised or
// unfocused window all arrive as a pause change) and quitting both save the record.
TEST(AppLifecycle, LeavingSavesTheRecord) {
    PhoneScene s;
    ASSERT_TRUE(UserData::SaveData());
    auto storedGem = [] {
        const UserDataPeek peek = UserData::PeekStoredRecord();
        return peek.decoded.record ? peek.decoded.record->gem : -1;
    };
    UserData::Instance().gem = 777;  // changed without a save of its own
    s.Frame(2);
    EXPECT_NE(storedGem(), 777);
    s.Pause(true);
    EXPECT_EQ(storedGem(), 777);
    EXPECT_EQ(s.lifecycle->backgroundSaves, 1);
    s.Pause(true);  // "will" and "did" enter-background of one change
    EXPECT_EQ(s.lifecycle->backgroundSaves, 1);
    s.Pause(false);
    UserData::Instance().gem = 778;
    AppLifecycle::OnApplicationQuit();
    EXPECT_EQ(storedGem(), 778);
}

}  // namespace
}  // namespace qs
