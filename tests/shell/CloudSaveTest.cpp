// The cloud copy and the settings links: a save writes exactly the record's bytes to the saved
// game "save_data", a load applies a copy only after it passes an import's checks, hostile
// copies leave the local record alone, and the help mail's link is encoded as mail programs expect.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "../lobby/LobbyScene.h"
#include "core/UserData.h"
#include "shell/MobileSocialPlatformManager.h"
#include "shell/PlatformCloudSave.h"
#include "shell/SettingUIController.h"

namespace qs {
namespace {

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct CloudScene : test::LobbyScene {
    PlatformCloudSave& cloud = PlatformCloudSave::Instance(world);
    std::filesystem::path file = PlatformCloudSave::CloudFolder() / "save_data";
    CloudScene() { MobileSocialPlatformManager::Instance(world); }
};

TEST(CloudSaveTest, SaveWritesTheRecordsBytesAndLoadBringsThemBack) {
    CloudScene s;
    UserData::Instance().gem = 4321;
    UserData::Instance().currentStage = 27;
    int saved = 0, failed = 0;
    // Signed out without automatic sign-in: nothing is written.
    s.cloud.SaveToCloud("save_data", UserData::ObjectToByteArray(UserData::Instance()), false, [&] { ++saved; },
                        [&] { ++failed; });
    s.Frame(2);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(std::filesystem::exists(s.file));
    s.cloud.SaveToCloud("save_data", UserData::ObjectToByteArray(UserData::Instance()), true, [&] { ++saved; },
                        [&] { ++failed; });
    EXPECT_EQ(saved, 0) << "the answer came before the next frame";
    s.Frame(2);
    ASSERT_EQ(saved, 1);
    EXPECT_EQ(ReadFile(s.file), UserData::ObjectToByteArray(UserData::Instance()));
    EXPECT_TRUE(s.cloud.isExistSaveData);

    UserData::Instance().gem = 1;
    UserData::Instance().currentStage = 4;
    std::vector<std::uint8_t> loaded;
    s.cloud.LoadFromCloud("save_data", true, [&](std::vector<std::uint8_t> b) { loaded = std::move(b); }, [] {});
    s.Frame(2);
    ASSERT_FALSE(loaded.empty());
    EXPECT_EQ(PlatformCloudSave::ApplyLoadedData(loaded), "");
    EXPECT_EQ(UserData::Instance().gem, 4321);
    EXPECT_EQ(UserData::Instance().currentStage, 27);
}

TEST(CloudSaveTest, HostileCopiesAreRefusedAndTheLocalRecordStays) {
    CloudScene s;
    UserData::Instance().gem = 777;
    UserData::SaveData();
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
        {}, std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), noise, flipped,
        UserData::ObjectToByteArray(impossible)};
    for (size_t i = 0; i < copies.size(); ++i) {
        WriteFile(s.file, copies[i]);
        bool success = false, failure = false;
        std::vector<std::uint8_t> loaded;
        s.cloud.LoadFromCloud("save_data", true,
                              [&](std::vector<std::uint8_t> b) {
                                  success = true;
                                  loaded = std::move(b);
                              },
                              [&] { failure = true; });
        s.Frame(2);
        if (success) {
            EXPECT_NE(PlatformCloudSave::ApplyLoadedData(loaded), "") << "copy " << i << " was applied";
        }
        EXPECT_TRUE(success || failure) << "copy " << i << " got no answer";
        EXPECT_EQ(UserData::Instance().gem, 777) << "copy " << i << " changed the local record";
    }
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
