// The record on real stored settings (SQLite on disk): first launch, loading older records,
// unreadable records kept aside, the stored settings beside the record.
#include <gtest/gtest.h>

#include "core/Base64.h"
#include "core/UserData.h"
#include "core/nrbf/NrbfWriter.h"
#include "tests/core/SaveFixtures.h"
#include "tests/core/TempStore.h"

namespace {

using qs::UserData;
using Clock = std::chrono::system_clock;

class UserDataStorage : public ::testing::Test {
protected:
    void SetUp() override { UserData::ResetInstance(); }
    void TearDown() override { UserData::ResetInstance(); }
    qs::test::TempStore store;
};

TEST_F(UserDataStorage, FirstLaunchStartsANewRecordAndSavesIt) {
    const auto report = UserData::LoadData();
    EXPECT_TRUE(report.newRecord);
    EXPECT_FALSE(report.recovered);
    EXPECT_EQ(UserData::Instance().currentStage, 3);
    EXPECT_EQ(UserData::Instance().talentLevelList.size(), 12u);
    EXPECT_TRUE(UserData::StoredRecordText().empty());  // first written by the next save
    ASSERT_TRUE(UserData::SaveData());
    store.Reopen();
    UserData::ResetInstance();
    EXPECT_FALSE(UserData::LoadData().newRecord);
    EXPECT_EQ(UserData::Instance().gem, 100);
}

TEST_F(UserDataStorage, AnOlderRecordLoadsRepairedAndIsWrittenBack) {
    qs::nrbf::SaveImage legacy = qs::test::NewRecordImage();
    legacy.unlimitGold.reset();
    legacy.talentLevelList.reset();
    legacy.gold = 5000;
    legacy.currentStage = 9;
    legacy.isTankUnlocked = std::vector<bool>(10, false);
    store.SetString("GameData", qs::Base64::Encode(qs::nrbf::NrbfWriter::Write(legacy)));

    const auto report = UserData::LoadData();
    EXPECT_FALSE(report.newRecord);
    EXPECT_FALSE(report.recovered);
    const UserData& d = UserData::Instance();
    EXPECT_EQ(d.gold, 0);
    EXPECT_EQ(d.unlimitGold.StrValue(), "5.0 k");
    EXPECT_EQ(d.isTankUnlocked.size(), 13u);
    EXPECT_TRUE(d.isTankUnlocked[4]);    // Mammoth at stage 9
    EXPECT_FALSE(d.isTankUnlocked[5]);   // MammothMk2 only at stage 15
    EXPECT_TRUE(d.isFirstSlotUnlock);    // stage > 5
    // Written back in today's shape.
    EXPECT_EQ(UserData::StoredRecordText(), qs::Base64::Encode(UserData::ObjectToByteArray(d)));
}

// Stored texts the game cannot use: each is kept, byte for byte, under a backup key; the game
// goes on with a new record and says so once.
TEST_F(UserDataStorage, AnUnreadableRecordIsKeptAsideAndANewOneStarted) {
    qs::nrbf::SaveImage badTank = qs::test::NewRecordImage();
    badTank.selectedTankIndex = 40;
    auto truncated = qs::nrbf::NrbfWriter::Write(qs::test::NewRecordImage());
    truncated.resize(700);
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not Base64", "this is not base64!", "Base64"},
        {"truncated record", qs::Base64::Encode(truncated), "does not decode"},
        {"tank index out of range", qs::Base64::Encode(qs::nrbf::NrbfWriter::Write(badTank)), "selectedTankIndex"},
    };
    for (const auto& c : cases) {
        UserData::ResetInstance();
        store.DeleteAll();
        store.SetString("GameData", c.text);
        const auto report = UserData::LoadData();
        EXPECT_TRUE(report.recovered) << c.name;
        EXPECT_NE(report.error.find(c.reason), std::string::npos) << c.name << ": " << report.error;
        ASSERT_EQ(report.backupKey.rfind("GameData.corrupt.", 0), 0u) << c.name;
        store.Reopen();
        EXPECT_EQ(store.GetString(report.backupKey), c.text) << c.name;
        EXPECT_EQ(UserData::Instance().currentStage, 3) << c.name;
        EXPECT_EQ(UserData::TakeUnreadableSaveNotice(), report.backupKey) << c.name;
        EXPECT_EQ(UserData::TakeUnreadableSaveNotice(), std::nullopt) << c.name;
        // The next start finds the new record and leaves the backup alone.
        UserData::ResetInstance();
        const auto again = UserData::LoadData();
        EXPECT_FALSE(again.recovered) << c.name;
        EXPECT_EQ(store.GetString(report.backupKey), c.text) << c.name;
    }
}

TEST_F(UserDataStorage, ARefusedOverwriteChangesNothing) {
    UserData::LoadData();
    UserData::Instance().gem = 4321;
    ASSERT_TRUE(UserData::SaveData());
    const std::string before = UserData::StoredRecordText();

    qs::nrbf::SaveImage tooManyTalents = qs::test::NewRecordImage();
    tooManyTalents.talentLevelList->items[0] = -4;
    for (const auto& bytes : {std::vector<std::uint8_t>{1, 2, 3}, qs::nrbf::NrbfWriter::Write(tooManyTalents)}) {
        EXPECT_FALSE(UserData::OverwriteData(bytes).empty());
        EXPECT_EQ(UserData::Instance().gem, 4321);
        EXPECT_EQ(UserData::StoredRecordText(), before);
    }
    qs::nrbf::SaveImage incoming = qs::test::NewRecordImage();
    incoming.gem = 55;
    incoming.currentStage = 15;
    EXPECT_EQ(UserData::OverwriteData(qs::nrbf::NrbfWriter::Write(incoming)), "");
    EXPECT_EQ(UserData::Instance().gem, 55);
    EXPECT_TRUE(UserData::Instance().isTankUnlocked[5]);  // repaired on the way in
    store.Reopen();
    EXPECT_EQ(UserData::PeekStoredRecord().decoded.record->gem, 55);
}

TEST_F(UserDataStorage, StoredFlagsReadTheirDefaultsAndRoundTrip) {
    const struct {
        const char* name;
        bool (*get)();
        void (*set)(bool);
        bool missing;
    } flags[] = {
        {"IsPolicyAgree", UserData::GetIsPolicyAgree, UserData::SetIsPolicyAgree, false},
        {"IsAgreeGDPR", UserData::GetIsAgreeGDPR, UserData::SetIsAgreeGDPR, false},
        {"IsFirstLaunch", UserData::GetIsFirstLaunch, UserData::SetIsFirstLaunch, true},
        {"IsOfflineSaved", UserData::GetIsOfflineSaved, UserData::SetIsOfflineSaved, false},
        {"IsPushOnOff", UserData::GetIsPushOnOff, UserData::SetIsPushOnOff, true},
        {"IsAutoSocialAuthenticate", UserData::GetIsAutoSocialAuthenticate, UserData::SetIsAutoSocialAuthenticate, false},
        {"IsReview", UserData::GetIsReview, UserData::SetIsReview, false},
        {"FirstGoldMode", UserData::GetFirstGoldMode, UserData::SetFirstGoldMode, false},
    };
    for (const auto& f : flags) {
        EXPECT_EQ(f.get(), f.missing) << f.name;
        f.set(!f.missing);
        store.Reopen();
        EXPECT_EQ(f.get(), !f.missing) << f.name;
        EXPECT_EQ(store.GetInt(f.name), f.missing ? 0 : 1) << f.name;
    }
    // "true only when 1" versus "true when not 0".
    store.SetInt("IsPushOnOff", 2);
    store.SetInt("IsPolicyAgree", 2);
    EXPECT_FALSE(UserData::GetIsPushOnOff());
    EXPECT_TRUE(UserData::GetIsPolicyAgree());

    EXPECT_FALSE(UserData::GetIsSpecialModeClear("Hard"));
    UserData::SetIsSpecialModeClear("Hard", true);
    EXPECT_EQ(store.GetInt("IsSpecialModeClear_Hard"), 1);
    EXPECT_FALSE(UserData::GetIsSpecialModeClear("Easy"));
    EXPECT_EQ(UserData::GetAbilitySetIndex(), -1);
    UserData::SetAbilitySetIndex(4);
    EXPECT_EQ(UserData::GetAbilitySetIndex(), 4);
    EXPECT_EQ(UserData::GetSpecialModeAbility(2), 0);
    UserData::SetSpecialModeAbility(2, 17);
    EXPECT_EQ(store.GetInt("SpecialModeAbility_2"), 17);
}

TEST_F(UserDataStorage, DateSettingsDefaults) {
    using namespace std::chrono;
    const qs::DateTime today = qs::Utility::Today();
    EXPECT_EQ(UserData::GetOfflineTime(), today + days(5));
    EXPECT_FALSE(store.HasKey("OfflineTime"));  // reading stores nothing
    EXPECT_EQ(UserData::GetFreeGemAdTime(), today - days(3));
    EXPECT_EQ(UserData::GetSpecialModeRefreshDate(), today - days(10));

    const qs::DateTime before = qs::Utility::Now();
    const qs::DateTime freeUpgrade = UserData::GetFreeUpgradeTime();
    EXPECT_GE(freeUpgrade, before + minutes(15));
    EXPECT_LE(freeUpgrade, qs::Utility::Now() + minutes(15));
    EXPECT_EQ(store.GetString("FreeUpgradeTime"), qs::Utility::DateTimeToString(freeUpgrade));
    EXPECT_EQ(UserData::GetFreeUpgradeTime(), freeUpgrade);  // stored once, then read back

    const qs::DateTime moment = qs::Utility::StringToDateTime("2026/03/04 05:06:07");
    UserData::SetOfflineTime(moment);
    EXPECT_EQ(store.GetString("OfflineTime"), "2026/03/04 05:06:07");
    EXPECT_EQ(UserData::GetOfflineTime(), moment);
}

}  // namespace
