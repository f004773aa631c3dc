// The cloud copy: on the simulated Android phone a saved game "save_data" holding exactly the
// record's bytes with the played time in its metadata, on the simulated iOS phone the Base64
// key-value pair, nothing on other platforms. A load applies a copy only after it passes an
// import's checks, every call answers once (a silent platform within its time-out), and the
// help mail's link is encoded as mail programs expect.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "../lobby/LobbyScene.h"
#include "core/Base64.h"
#include "core/UserData.h"
#include "platform/PlatformKind.h"
#include "platform/SavedGames.h"
#include "platform/SimulatedSavedGames.h"
#include "platform/iCloudKeyValueStoragePlugin.h"
#include "shell/LoadingUIController.h"
#include "shell/MobileSocialPlatformManager.h"
#include "shell/PopupUIController.h"
#include "shell/PlatformCloudSave.h"
#include "shell/SettingUIController.h"

namespace qs {
namespace {

using platform::PlatformKind;

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

struct CloudScene : test::LobbyScene {
    PlatformCloudSave& cloud = PlatformCloudSave::Instance(world);
    MobileSocialPlatformManager& social = MobileSocialPlatformManager::Instance(world);
    std::filesystem::path folder = PlatformCloudSave::CloudFolder();
    std::filesystem::path file = folder / "save_data";
    explicit CloudScene(PlatformKind kind = PlatformKind::Android) {
        platform::SetCurrentPlatform(kind);
        platform::iCloudKeyValueStoragePlugin::Initialize(folder);
    }
    ~CloudScene() { platform::SetCurrentPlatform(PlatformKind::Other); }

    struct Answer {
        int success = 0, failure = 0;
        std::vector<std::uint8_t> bytes;
    };
    Answer Save(bool autoLogin) {
        Answer a;
        cloud.SaveToCloud("save_data", UserData::ObjectToByteArray(UserData::Instance()), autoLogin,
                          [&] { ++a.success; }, [&] { ++a.failure; });
        EXPECT_EQ(a.success + a.failure, 0) << "answered before the next frame";
        Frame(3);
        return a;
    }
    Answer Load() {
        Answer a;
        cloud.LoadFromCloud("save_data", true,
                            [&](std::vector<std::uint8_t> b) {
                                ++a.success;
                                a.bytes = std::move(b);
                            },
                            [&] { ++a.failure; });
        Frame(3);
        return a;
    }
    Answer Check() {
        Answer a;
        cloud.GetIsGameData("save_data", [&] { ++a.success; }, [&] { ++a.failure; });
        Frame(3);
        return a;
    }
};

TEST(CloudSaveTest, AndroidSavedGameHoldsTheRecordsBytesAndItsPlayedTime) {
    CloudScene s;
    UserData::Instance().gem = 4321;
    UserData::Instance().currentStage = 27;
    UserData::AddPlayedTime(3600.0);
    // Signed out without automatic sign-in: nothing is written.
    auto a = s.Save(false);
    EXPECT_EQ(a.failure, 1);
    EXPECT_FALSE(std::filesystem::exists(s.file));
    EXPECT_EQ(s.Check().failure, 1);
    EXPECT_FALSE(s.cloud.isExistSaveData);

    a = s.Save(true);  // signs in first
    ASSERT_EQ(a.success, 1);
    EXPECT_EQ(a.failure, 0);
    EXPECT_EQ(ReadFile(s.file), AsText(UserData::ObjectToByteArray(UserData::Instance())));
    const auto meta = platform::SimulatedSavedGames::ReadMetadata(ReadFile(s.folder / "save_data.meta"));
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->totalTimePlayedMs, UserData::GetPlayedTime());
    EXPECT_EQ(meta->description.rfind("Saved game at", 0), 0u) << meta->description;
    EXPECT_TRUE(s.cloud.isExistSaveData);
    ASSERT_TRUE(s.cloud.lastSaveTime);
    EXPECT_LE(std::chrono::abs(*s.cloud.lastSaveTime - Utility::Now()), std::chrono::seconds(5));

    // Loaded on a device that played less: the record comes back and the played time with it.
    UserData::Instance().gem = 1;
    UserData::Instance().currentStage = 4;
    UserData::ResetInstance();
    UserData::Instance().InitializeData();
    ASSERT_EQ(UserData::GetPlayedTime(), 0);
    a = s.Load();
    ASSERT_EQ(a.success, 1);
    EXPECT_EQ(PlatformCloudSave::ApplyLoadedData(a.bytes), "");
    EXPECT_EQ(UserData::Instance().gem, 4321);
    EXPECT_EQ(UserData::Instance().currentStage, 27);
    EXPECT_EQ(UserData::GetPlayedTime(), 3'600'000);
}

TEST(CloudSaveTest, IOSKeysHoldTheBase64TextAndTheSaveTime) {
    CloudScene s(PlatformKind::IOS);
    s.social.SignInNow();
    s.Frame(1);  // the games service answers on the next frame
    UserData::Instance().gem = 999;
    ASSERT_EQ(s.Save(false).success, 1);
    const std::vector<std::uint8_t> bytes = UserData::ObjectToByteArray(UserData::Instance());
    EXPECT_EQ(ReadFile(s.file), Base64::Encode(bytes));
    DateTime written;
    ASSERT_TRUE(Utility::TryParseDateTime(ReadFile(s.folder / "save_data_saveTime"), written));

    s.cloud.isExistSaveData = false;
    s.cloud.lastSaveTime.reset();
    EXPECT_EQ(s.Check().success, 1);
    EXPECT_TRUE(s.cloud.isExistSaveData);
    EXPECT_EQ(s.cloud.lastSaveTime, written);
    const auto a = s.Load();
    ASSERT_EQ(a.success, 1);
    EXPECT_EQ(a.bytes, bytes);

    // A time that does not read still leaves a copy to load; no copy at all is a failed check.
    WriteFile(s.folder / "save_data_saveTime", "yesterday");
    EXPECT_EQ(s.Check().success, 1);
    EXPECT_FALSE(s.cloud.lastSaveTime);
    std::filesystem::remove(s.file);
    EXPECT_EQ(s.Check().failure, 1);
    EXPECT_FALSE(s.cloud.isExistSaveData);
}

TEST(CloudSaveTest, NoDataFolderMeansNoCopyWhateverTheWorkingFolderHolds) {
    CloudScene s;
    const std::filesystem::path here = std::filesystem::current_path();
    // A saved game of the copy's name where the program was started, and no data folder.
    std::filesystem::current_path(s.store.Dir());
    WriteFile(s.store.Dir() / "save_data", "bytes");
    s.store.Close();
    ASSERT_TRUE(PlatformCloudSave::CloudFolder().empty());
    const CloudScene::Answer check = s.Check();
    std::filesystem::current_path(here);
    EXPECT_EQ(check.success, 0);
    EXPECT_EQ(check.failure, 1);
    EXPECT_FALSE(s.cloud.isExistSaveData);
}

TEST(CloudSaveTest, OtherPlatformsHaveNoCloudCopyAndSaySo) {
    CloudScene s(PlatformKind::Other);
    s.social.SignInNow();
    s.Frame(1);  // the games service answers on the next frame
    EXPECT_EQ(s.Save(true).failure, 1);
    EXPECT_EQ(s.Load().failure, 1);
    EXPECT_EQ(s.Check().failure, 1);
    EXPECT_FALSE(std::filesystem::exists(s.folder));
    EXPECT_FALSE(SettingUIController::HasCloud());
}

TEST(CloudSaveTest, HostileCopiesAreRefusedAndTheLocalRecordStays) {
    for (const PlatformKind kind : {PlatformKind::Android, PlatformKind::IOS}) {
        CloudScene s(kind);
        s.social.SignInNow();
        s.Frame(1);  // the games service answers on the next frame
        UserData::Instance().gem = 777;
        UserData::SaveData();
        const std::string stored = UserData::StoredRecordText();
        const std::vector<std::uint8_t> good = UserData::ObjectToByteArray(UserData::Instance());
        std::mt19937 random(5);
        std::vector<std::uint8_t> noise(good.size());
        for (auto& b : noise) b = static_cast<std::uint8_t>(random());
        std::vector<std::uint8_t> flipped = good;
        for (size_t i = 40; i < flipped.size(); i += 97) flipped[i] ^= 0x5a;
        UserData impossible = UserData::Instance();
        impossible.currentStage = -5;
        impossible.gem = -100;
        const std::vector<std::vector<std::uint8_t>> copies = {
            {}, std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), noise,
            flipped, UserData::ObjectToByteArray(impossible)};
        std::vector<std::string> files;
        for (const auto& c : copies) files.push_back(kind == PlatformKind::IOS ? Base64::Encode(c) : AsText(c));
        if (kind == PlatformKind::IOS) files.push_back("not base64 at all");
        for (size_t i = 0; i < files.size(); ++i) {
            WriteFile(s.file, files[i]);
            const auto a = s.Load();
            if (a.success) {
                EXPECT_NE(PlatformCloudSave::ApplyLoadedData(a.bytes), "") << "copy " << i << " was applied";
            }
            EXPECT_EQ(a.success + a.failure, 1) << "copy " << i;
            EXPECT_EQ(UserData::Instance().gem, 777) << "copy " << i << " changed the local record";
            EXPECT_EQ(UserData::StoredRecordText(), stored) << "copy " << i << " changed the stored record";
        }
    }
}

// A saved-games service that takes calls and answers only when told.
class SilentSavedGames final : public platform::SavedGames {
public:
    std::vector<OpenCallback> opens;
    void OpenWithAutomaticConflictResolution(const std::string&, OpenCallback callback) override {
        opens.push_back(std::move(callback));
    }
    void CommitUpdate(const platform::SavedGameMetadata&, const platform::SavedGameUpdate&, std::vector<std::uint8_t>,
                      OpenCallback) override {}
    void ReadBinaryData(const platform::SavedGameMetadata&, ReadCallback) override {}
    void Poll() override {}
};

TEST(CloudSaveTest, ASilentPlatformGetsTheFailureAnswerInTimeAndItsLateAnswerIsDropped) {
    CloudScene s;
    s.social.SignInNow();
    s.Frame(1);  // the games service answers on the next frame
    auto silent = std::make_unique<SilentSavedGames>();
    SilentSavedGames& games = *silent;
    s.cloud.SetSavedGames(std::move(silent));
    s.cloud.isExistSaveData = true;
    CloudScene::Answer save, load, check;
    s.cloud.SaveToCloud("save_data", {1, 2, 3}, false, [&] { ++save.success; }, [&] { ++save.failure; });
    s.cloud.LoadFromCloud("save_data", false, [&](std::vector<std::uint8_t>) { ++load.success; },
                          [&] { ++load.failure; });
    s.cloud.GetIsGameData("save_data", [&] { ++check.success; }, [&] { ++check.failure; });
    // A second save meanwhile is refused, not queued behind the silent one.
    CloudScene::Answer second;
    s.cloud.SaveToCloud("save_data", {4}, false, [&] { ++second.success; }, [&] { ++second.failure; });
    s.Seconds(static_cast<float>(PlatformCloudSave::kAnswerTimeoutSeconds) - 1.0f);
    EXPECT_EQ(second.failure, 1);
    EXPECT_EQ(save.failure + load.failure + check.failure, 0) << "gave up early";
    s.Seconds(2.0f);
    EXPECT_EQ(save.failure, 1);
    EXPECT_EQ(load.failure, 1);
    EXPECT_EQ(check.failure, 1);
    EXPECT_FALSE(s.cloud.isExistSaveData);
    // The service wakes up: nothing more reaches the callers.
    platform::SavedGameMetadata found;
    found.exists = found.isOpen = true;
    for (auto& open : games.opens) open(platform::SavedGameStatus::Success, found);
    s.Frame(3);
    EXPECT_EQ(save.success + load.success + check.success, 0);
    EXPECT_EQ(save.failure + load.failure + check.failure, 3);
    EXPECT_FALSE(s.cloud.isExistSaveData);
}

// The settings' cloud section over the real services: saving with no copy asks nothing, saving
// over a copy asks first (and "no" writes nothing), a copy that fails the checks is refused with
// the failure notice, and desktop does not offer the section at all.
TEST(CloudSectionTest, SaveAsksOnlyOverACopyAndARefusedLoadSaysSo) {
    CloudScene s;
    PopupUIController* popup = PopupUIController::Build(s.world);
    LoadingUIController::Build(s.world);
    SettingUIController* settings = SettingUIController::Build(s.world);
    s.Frame(3);
    s.social.SignInNow();
    s.Frame(3);
    settings->SetOnUI();
    s.Frame(3);
    ASSERT_TRUE(settings->saveButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(settings->aosAuthenticateButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(settings->loadButton->interactable) << "no copy yet";

    settings->PressSave();  // no copy: straight to the save
    s.Frame(5);
    EXPECT_EQ(settings->lastCloudResult, "Popup_Saveok");
    EXPECT_TRUE(settings->loadButton->interactable);
    EXPECT_EQ(popup->scriptText->Key(), "Popup_Saveok");
    popup->okButton->onClick.Invoke();
    s.Frame(3);

    const std::string before = ReadFile(s.file);
    UserData::Instance().gem = 4242;
    settings->PressSave();  // over a copy: the question first
    s.Frame(3);
    EXPECT_EQ(popup->scriptText->Key(), "Popup_Save_Text2");
    EXPECT_EQ(ReadFile(s.file), before) << "written before the answer";
    popup->okButton->onClick.Invoke();
    s.Frame(5);
    EXPECT_EQ(settings->lastCloudResult, "Popup_Saveok");
    EXPECT_EQ(ReadFile(s.file), AsText(UserData::ObjectToByteArray(UserData::Instance())));
    popup->okButton->onClick.Invoke();
    s.Frame(3);

    WriteFile(s.file, "not a record");
    UserData::Instance().gem = 7;
    settings->PressLoad();
    s.Frame(3);
    EXPECT_EQ(popup->scriptText->Key(), "Popup_Load_Text2");
    popup->okButton->onClick.Invoke();
    s.Frame(5);
    EXPECT_EQ(settings->lastCloudResult, "Popup_Loadno");
    EXPECT_EQ(popup->scriptText->Key(), "Popup_Loadno");
    EXPECT_EQ(UserData::Instance().gem, 7);
}

TEST(CloudSectionTest, DesktopDoesNotOfferTheSection) {
    CloudScene s(PlatformKind::Other);
    PopupUIController::Build(s.world);
    LoadingUIController::Build(s.world);
    SettingUIController* settings = SettingUIController::Build(s.world);
    s.Frame(3);
    settings->SetOnUI();
    s.Frame(3);
    ASSERT_NE(settings->cloudUI, nullptr);
    EXPECT_FALSE(settings->cloudUI->activeInHierarchy());
}

TEST(SettingLinksTest, HelpMailEncodesSpacesAsPercentTwenty) {
    EXPECT_EQ(SettingUIController::EscapeURL("Quarry Siege"), "Quarry%20Siege");
    EXPECT_EQ(SettingUIController::EscapeURL("a+b&c=d"), "a%2Bb%26c%3Dd");
    const std::string url = SettingUIController::HelpMailUrl("Desk Top", "Linux", "0.1.0");
    EXPECT_EQ(url.rfind("mailto:", 0), 0u);
    EXPECT_NE(url.find("?subject=Quarry%20Siege&body="), std::string::npos) << url;
    EXPECT_EQ(url.find('+'), std::string::npos) << url;
    EXPECT_NE(url.find("Device%20Model%20%3A%20Desk%20Top"), std::string::npos) << url;
}

}  // namespace
}  // namespace qs
