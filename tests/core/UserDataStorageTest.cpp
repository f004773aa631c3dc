// The record on real stored settings (SQLite on disk): first launch, loading older records,
// unreadable records kept aside, the stored settings beside the record.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/Base64.h"
#include "core/UserData.h"
#include "core/nrbf/NrbfWriter.h"
#include "tests/core/SaveFixtures.h"
#include "tests/core/TempStore.h"

namespace {

using qs::UserData;
using Clock = std::chrono::system_clock;

// The record lives in one shared instance, so it is reset around each test. The store is a member,
// so it exists before SetUp and is destroyed after TearDown, and both resets run while it is
// there.
class UserDataStorage : public ::testing::Test {
protected:
    void SetUp() override { UserData::ResetInstance(); }
    void TearDown() override { UserData::ResetInstance(); }
    qs::test::TempStore store;
};

// Loading with nothing stored fills the instance with starting values but writes no record. That
// waits for the first SaveData.
TEST_F(UserDataStorage, FirstLaunchStartsANewRecordAndSavesIt) {
    const auto report = UserData::LoadData();
    EXPECT_TRUE(report.newRecord);
    EXPECT_FALSE(report.recovered);
    EXPECT_EQ(UserData::Instance().currentStage, 3);
    EXPECT_EQ(UserData::Instance().talentLevelList.size(), 12u);
    EXPECT_TRUE(UserData::StoredRecordText().empty());  // first written by the next save
    ASSERT_TRUE(UserData::SaveData());
    store.Reopen();
    // Dropping the instance after reopening the store means the second load can take its values
    // only from what was saved.
    UserData::ResetInstance();
    EXPECT_FALSE(UserData::LoadData().newRecord);
    EXPECT_EQ(UserData::Instance().gem, 100);
}

// Builds a record in the shape of an earlier save, without the newer gold and talent members, and
// expects the load to complete it instead of treating it as damaged.
TEST_F(UserDataStorage, AnOlderRecordLoadsRepairedAndIsWrittenBack) {
    qs::nrbf::SaveImage legacy = qs::test::NewRecordImage();
    legacy.unlimitGold.reset();
    legacy.talentLevelList.reset();
    legacy.gold = 5000;
    legacy.currentStage = 9;
    // Ten tanks, all locked, where the current list has thirteen. The load has to lengthen the
    // list and unlock what stage 9 has earned.
    legacy.isTankUnlocked = std::vector<bool>(10, false);
    store.SetString("GameData", qs::Base64::Encode(qs::nrbf::NrbfWriter::Write(legacy)));

    const auto report = UserData::LoadData();
    EXPECT_FALSE(report.newRecord);
    EXPECT_FALSE(report.recovered);
    const UserData& d = UserData::Instance();
    // The old amount moves to the new member instead of being in both: gold becomes 0 and
    // unlimitGold holds the 5000, shown as "5.0 k".
    EXPECT_EQ(d.gold, 0);
    EXPECT_EQ(d.unlimitGold.StrValue(), "5.0 k");
    EXPECT_EQ(d.isTankUnlocked.size(), 13u);
    EXPECT_TRUE(d.isTankUnlocked[4]);    // Mammoth at stage 9
    EXPECT_FALSE(d.isTankUnlocked[5]);   // MammothMk2 once stage 15 is cleared
    EXPECT_TRUE(d.isFirstSlotUnlock);    // stage > 5
    // Written back in today's shape.
    EXPECT_EQ(UserData::StoredRecordText(), qs::Base64::Encode(UserData::ObjectToByteArray(d)));
}

// Stored texts the game cannot use: each is kept, byte for byte, under a backup key; the game
// goes on with a new record and says so once.
TEST_F(UserDataStorage, AnUnreadableRecordIsKeptAsideAndANewOneStarted) {
    // The three texts fail at different depths: the first is not Base64, the second is Base64
    // around a record that breaks off, and the third decodes fully but holds a gold amount that
    // cannot be used.
    qs::nrbf::SaveImage badGold = qs::test::NewRecordImage();
    badGold.unlimitGold->number = std::numeric_limits<float>::quiet_NaN();
    auto truncated = qs::nrbf::NrbfWriter::Write(qs::test::NewRecordImage());
    // Cuts the record off before its end. The Base64 text made from it is still valid, so the
    // failure comes from the decoder.
    truncated.resize(700);
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not Base64", "this is not base64!", "Base64"},
        {"truncated record", qs::Base64::Encode(truncated), "does not decode"},
        {"gold that is not a number", qs::Base64::Encode(qs::nrbf::NrbfWriter::Write(badGold)), "unlimitGold"},
    };
    for (const auto& c : cases) {
        UserData::ResetInstance();
        // Removes the record and backup of the case before, so that each case starts from its own
        // text alone.
        store.DeleteAll();
        store.SetString("GameData", c.text);
        const auto report = UserData::LoadData();
        EXPECT_TRUE(report.recovered) << c.name;
        EXPECT_NE(report.error.find(c.reason), std::string::npos) << c.name << ": " << report.error;
        // rfind with position 0 tests for a prefix. This has to hold before the key is used to
        // look up the backup.
        ASSERT_EQ(report.backupKey.rfind("GameData.corrupt.", 0), 0u) << c.name;
        store.Reopen();
        // Checked after reopening, so the backup is known to be in the stored file and not just in
        // memory.
        EXPECT_EQ(store.GetString(report.backupKey), c.text) << c.name;
        EXPECT_EQ(UserData::Instance().currentStage, 3) << c.name;
        // Taking the notice also clears it: the first call returns the backup key, the second
        // returns nothing, so the player is told once.
        EXPECT_EQ(UserData::TakeUnreadableSaveNotice(), report.backupKey) << c.name;
        EXPECT_EQ(UserData::TakeUnreadableSaveNotice(), std::nullopt) << c.name;
        // The next start finds the new record and leaves the backup alone.
        UserData::ResetInstance();
        const auto again = UserData::LoadData();
        EXPECT_FALSE(again.recovered) << c.name;
        EXPECT_EQ(store.GetString(report.backupKey), c.text) << c.name;
    }
}

// A stored record with one value out of range (a lowered talent maximum, a counter below 0, an
// array from an older shape) keeps the player's progress: the value is repaired and logged, the
// rest stays. The same bytes from outside (an import, the cloud) are refused whole.
TEST_F(UserDataStorage, OutOfRangeValuesOfTheOwnRecordAreRepairedNotSetAside) {
    using Image = qs::nrbf::SaveImage;
    // Each case damages one value of a good record through breakIt, and repaired tells whether the
    // load mended it. Lambdas without captures convert to these function pointers.
    struct Case {
        const char* name;
        void (*breakIt)(Image&);
        bool (*repaired)(const UserData&);
    } cases[] = {
        {"talent above its maximum", [](Image& s) { s.talentLevelList->items[2] = 9; },
         [](const UserData& d) { return d.talentLevelList[2] == 5; }},
        {"talent below 0", [](Image& s) { s.talentLevelList->items[0] = -2; },
         [](const UserData& d) { return d.talentLevelList[0] == 0; }},
        {"gems below 0", [](Image& s) { s.gem = -40; }, [](const UserData& d) { return d.gem == 0; }},
        {"gears above the maximum", [](Image& s) { s.gear = 2000000000; },
         [](const UserData& d) { return d.gear == 1000000000; }},
        {"stage 0", [](Image& s) { s.currentStage = 0; }, [](const UserData& d) { return d.currentStage == 1; }},
        {"upgrade level above the price table", [](Image& s) { (*s.upgradeLevel)[1] = 100000000; },
         [](const UserData& d) { return d.upgradeLevel[1] == qs::UserConfig::kMaxUpgradeLevel; }},
        {"short upgrade list", [](Image& s) { s.upgradeLevel->resize(1); },
         [](const UserData& d) { return d.upgradeLevel.size() == 3 && d.upgradeLevel[2] == 1; }},
        {"short reward list", [](Image& s) { s.isStageRewardGet->assign(2, true); },
         [](const UserData& d) {
             // The two stored entries stay and the missing three are filled with false, up to the
             // length of five.
             return d.isStageRewardGet == std::vector<bool>{true, true, false, false, false};
         }},
        {"tank index out of range", [](Image& s) { s.selectedTankIndex = 40; },
         [](const UserData& d) { return d.selectedTankIndex == 0; }},
        {"sub tank index out of range",
         [](Image& s) {
             // The slot is opened first so that the index 99 is the one thing wrong with the
             // record, since the loop expects exactly one repair.
             s.isFirstSlotUnlock = true;
             s.firstSubTankIndex = 99;
         },
         [](const UserData& d) { return d.firstSubTankIndex == -1; }},
        {"boost time that is not a number", [](Image& s) { s.remainTripleTime = std::nanf(""); },
         [](const UserData& d) { return d.remainTripleTime == 0.0f; }},
        {"gold index out of range", [](Image& s) { s.unlimitGold->shortScaleIndex = -3; },
         [](const UserData& d) { return d.unlimitGold.ShortScaleIndex() == 0; }},
        {"gold carrying past the largest index",
         [](Image& s) {
             // 5000 is shown as "5.0 k", so amounts carry in steps of a thousand. 5e6 at index
             // 1000 would go on to 5 at index 1002; the repair has to stop at 1000.
             s.unlimitGold->number = 5e6f;
             s.unlimitGold->shortScaleIndex = 1000;
         },
         [](const UserData& d) { return d.unlimitGold.ShortScaleIndex() == 1000; }},
    };
    // Twelve talents with a maximum of 5 each, so the stored level 9 is brought down to 5. The
    // limits outlast ResetInstance, which is why they are set once before the loop.
    UserData::SetLimits({std::vector<int>(12, 5)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData::ResetInstance();
        store.DeleteAll();
        Image image = qs::test::NewRecordImage();
        // Stage 7 and 321 gems differ from the starting values 3 and 100, so a record that was
        // replaced by a new one would be noticed.
        image.currentStage = 7;
        image.gem = 321;
        c.breakIt(image);
        const auto bytes = qs::nrbf::NrbfWriter::Write(image);
        store.SetString("GameData", qs::Base64::Encode(bytes));
        const auto report = UserData::LoadData();
        EXPECT_FALSE(report.recovered) << report.error;
        EXPECT_TRUE(report.backupKey.empty());
        // Exactly one entry: the damaged value was reported and nothing else was touched. The
        // first entry is printed below, so the list must not be empty.
        ASSERT_EQ(report.repairs.size(), 1u);
        const UserData& d = UserData::Instance();
        EXPECT_TRUE(c.repaired(d)) << report.repairs[0];
        // The case "stage 0" overwrites the stage itself and is repaired to 1, so it cannot also
        // keep 7.
        if (std::string(c.name) != "stage 0") {
            EXPECT_EQ(d.currentStage, 7) << "the rest is kept";
        }
        // Written back repaired: the next start has nothing to repair.
        UserData::ResetInstance();
        EXPECT_TRUE(UserData::LoadData().repairs.empty());
        // From outside, the same bytes are refused whole.
        EXPECT_FALSE(UserData::ByteArrayToObject(bytes).record);
        // OverwriteData returns an error text, and an empty one means success, so text is expected
        // here.
        EXPECT_FALSE(UserData::OverwriteData(bytes).empty());
    }
    // Takes the limits away again, because they are shared by the tests that follow.
    UserData::SetLimits({});
}

// A tank choice in range that the game still cannot show (a locked tank, a tank in two places)
// costs the player nothing else, in the own record and in one from elsewhere alike.
TEST_F(UserDataStorage, ALockedOrDoubledTankChoiceIsRepairedAtLoad) {
    // Two repairs follow from each other. Tank 6 is locked, so the main choice falls back to 0,
    // and only then does the first sub tank, also 0, become a duplicate and get cleared to -1.
    qs::nrbf::SaveImage s = qs::test::NewRecordImage();
    s.selectedTankIndex = 6;  // Tesla, locked
    s.currentStage = 30;
    s.gem = 777;
    s.isFirstSlotUnlock = true;
    s.firstSubTankIndex = 0;  // the Destroyer, which the main tank falls back to
    store.SetString("GameData", qs::Base64::Encode(qs::nrbf::NrbfWriter::Write(s)));
    const auto report = UserData::LoadData();
    EXPECT_FALSE(report.recovered) << report.error;
    EXPECT_EQ(report.repairs.size(), 2u);
    EXPECT_EQ(UserData::Instance().selectedTankIndex, 0);
    EXPECT_EQ(UserData::Instance().firstSubTankIndex, -1);
    EXPECT_EQ(UserData::Instance().gem, 777);
    store.Reopen();
    EXPECT_EQ(UserData::PeekStoredRecord().decoded.record->selectedTankIndex, 0);  // written back repaired

    // With 11 the sub tank no longer clashes with the fallback 0, so it stays and only the main
    // choice changes. The overwrite is accepted, unlike one with a value out of range.
    s.firstSubTankIndex = 11;
    EXPECT_EQ(UserData::OverwriteData(qs::nrbf::NrbfWriter::Write(s)), "");
    EXPECT_EQ(UserData::Instance().selectedTankIndex, 0);
    EXPECT_EQ(UserData::Instance().firstSubTankIndex, 11);
}

// An overwrite either takes effect whole or leaves both the instance and the stored text as they
// were.
TEST_F(UserDataStorage, ARefusedOverwriteChangesNothing) {
    UserData::LoadData();
    UserData::Instance().gem = 4321;
    ASSERT_TRUE(UserData::SaveData());
    const std::string before = UserData::StoredRecordText();

    qs::nrbf::SaveImage tooManyTalents = qs::test::NewRecordImage();
    // A talent level below 0 is repaired in the own stored record but refuses the overwrite here.
    tooManyTalents.talentLevelList->items[0] = -4;
    // The first entry is no record at all, the second decodes and then fails the check of its
    // values, so both kinds of refusal are covered.
    for (const auto& bytes : {std::vector<std::uint8_t>{1, 2, 3}, qs::nrbf::NrbfWriter::Write(tooManyTalents)}) {
        EXPECT_FALSE(UserData::OverwriteData(bytes).empty());
        EXPECT_EQ(UserData::Instance().gem, 4321);
        EXPECT_EQ(UserData::StoredRecordText(), before);
    }
    qs::nrbf::SaveImage incoming = qs::test::NewRecordImage();
    incoming.gem = 55;
    incoming.currentStage = 16;
    EXPECT_EQ(UserData::OverwriteData(qs::nrbf::NrbfWriter::Write(incoming)), "");
    EXPECT_EQ(UserData::Instance().gem, 55);
    // Stage 16 means that stage 15 is cleared, which unlocks tank 5, although the incoming record
    // did not set it.
    EXPECT_TRUE(UserData::Instance().isTankUnlocked[5]);  // repaired on the way in
    store.Reopen();
    // Decoded from the reopened store, which shows that an accepted overwrite is saved at once
    // without a call to SaveData.
    EXPECT_EQ(UserData::PeekStoredRecord().decoded.record->gem, 55);
}

// The names in the table are the storage keys, and missing is what the getter returns while its
// key is absent.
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
        // Stores the opposite of the default, so a getter that ignored the stored value would
        // fail.
        f.set(!f.missing);
        store.Reopen();
        EXPECT_EQ(f.get(), !f.missing) << f.name;
        EXPECT_EQ(store.GetInt(f.name), f.missing ? 0 : 1) << f.name;
    }
    // "true only when 1" versus "true when not 0".
    store.SetInt("IsPushOnOff", 2);
    store.SetInt("IsPolicyAgree", 2);
    // The value 2 tells the two readings apart: the push setting compares with 1 and gives false,
    // the policy setting compares with 0 and gives true.
    EXPECT_FALSE(UserData::GetIsPushOnOff());
    EXPECT_TRUE(UserData::GetIsPolicyAgree());

    EXPECT_FALSE(UserData::GetIsSpecialModeClear("Hard"));
    // The mode name becomes part of the key, so marking "Hard" must leave "Easy" unset.
    UserData::SetIsSpecialModeClear("Hard", true);
    EXPECT_EQ(store.GetInt("IsSpecialModeClear_Hard"), 1);
    EXPECT_FALSE(UserData::GetIsSpecialModeClear("Easy"));
    EXPECT_EQ(UserData::GetAbilitySetIndex(), -1);
    UserData::SetAbilitySetIndex(4);
    EXPECT_EQ(UserData::GetAbilitySetIndex(), 4);
    // The slot number is part of the key in the same way, and an empty slot reads as 0.
    EXPECT_EQ(UserData::GetSpecialModeAbility(2), 0);
    UserData::SetSpecialModeAbility(2, 17);
    EXPECT_EQ(store.GetInt("SpecialModeAbility_2"), 17);
}

// Date settings that were never stored have defaults relative to today. The free upgrade time is
// the exception: its first read picks a moment 15 minutes ahead and stores it.
TEST_F(UserDataStorage, DateSettingsDefaults) {
    using namespace std::chrono;
    const qs::DateTime today = qs::Utility::Today();
    EXPECT_EQ(UserData::GetOfflineTime(), today + days(5));
    EXPECT_FALSE(store.HasKey("OfflineTime"));  // reading stores nothing
    EXPECT_EQ(UserData::GetFreeGemAdTime(), today - days(3));
    EXPECT_EQ(UserData::GetSpecialModeRefreshDate(), today - days(10));

    // The clock moves on during the test, so the result is held between bounds taken before and
    // after the call.
    const qs::DateTime before = qs::Utility::Now();
    const qs::DateTime freeUpgrade = UserData::GetFreeUpgradeTime();
    EXPECT_GE(freeUpgrade, before + minutes(15));
    EXPECT_LE(freeUpgrade, qs::Utility::Now() + minutes(15));
    EXPECT_EQ(store.GetString("FreeUpgradeTime"), qs::Utility::DateTimeToString(freeUpgrade));
    // The stored text has whole seconds, so the first call must already return a time without a
    // fraction; otherwise reading it back would give a different value.
    EXPECT_EQ(UserData::GetFreeUpgradeTime(), freeUpgrade);  // stored once, then read back

    const qs::DateTime moment = qs::Utility::StringToDateTime("2026/03/04 05:06:07");
    UserData::SetOfflineTime(moment);
    EXPECT_EQ(store.GetString("OfflineTime"), "2026/03/04 05:06:07");
    EXPECT_EQ(UserData::GetOfflineTime(), moment);
}

}  // namespace

namespace {

// The counter is stored as text. Anything but an optional minus and digits reads as 0 with a
// repair note, and a number out of range goes to the nearer limit. The 26 nines exceed 64 bits and
// give the maximum, with a minus they give 0, and with a trailing x they are no number, so 0
// again.
TEST(UserDataPlayedTime, StoredTextReadsAsTheCounterOrIsMended) {
    const std::int64_t max = UserData::kMaxPlayedTimeMs;
    const struct {
        const char* text;
        std::int64_t ms;
        bool repaired;
    } cases[] = {
        {"0", 0, false},
        {"123456", 123456, false},
        {"-0", 0, false},
        {"-5", 0, true},
        {"", 0, true},
        {"-", 0, true},
        {"abc", 0, true},
        {"12a", 0, true},
        {" 5", 0, true},
        {"1e9", 0, true},
        {"99999999999999999999999999", max, true},
        {"-99999999999999999999999999", 0, true},
        {"99999999999999999999999999x", 0, true},
    };
    for (const auto& c : cases) {
        const auto read = UserData::ParsePlayedTime(c.text);
        EXPECT_EQ(read.ms, c.ms) << '"' << c.text << '"';
        EXPECT_EQ(!read.repair.empty(), c.repaired) << '"' << c.text << "\" " << read.repair;
    }
    // The maximum itself is still valid; one more is the first value that needs a repair.
    EXPECT_EQ(UserData::ParsePlayedTime(std::to_string(max)).repair, "");
    EXPECT_NE(UserData::ParsePlayedTime(std::to_string(max + 1)).repair, "");
}

// AddPlayedTime takes seconds and the counter keeps milliseconds, so 1.5 becomes 1500.
TEST_F(UserDataStorage, PlayedTimeIsSavedWithTheRecordOnlyGrowsAndIsMendedWhenDamaged) {
    UserData::LoadData();
    UserData::AddPlayedTime(1.5);
    // None of these may change the counter: negative, zero, not a number, infinite, or 90000
    // seconds, which is 25 hours in a single step.
    for (const double bad : {-3.0, 0.0, std::nan(""), std::numeric_limits<double>::infinity(), 90000.0})
        UserData::AddPlayedTime(bad);
    EXPECT_EQ(UserData::GetPlayedTime(), 1500);
    UserData::RaisePlayedTime(1000);
    EXPECT_EQ(UserData::GetPlayedTime(), 1500) << "raising never lowers";
    UserData::Instance().gem = 321;
    ASSERT_TRUE(UserData::SaveData());
    store.Reopen();
    UserData::ResetInstance();
    // The counter is written by SaveData together with the record, and a healthy one is loaded
    // without a repair.
    EXPECT_TRUE(UserData::LoadData().repairs.empty());
    EXPECT_EQ(UserData::GetPlayedTime(), 1500);

    // A damaged counter beside a good record: the record loads whole, the counter is mended.
    store.SetString(UserData::kPlayedTimeKey, "-42");
    store.Reopen();
    UserData::ResetInstance();
    // The counter has its own key, so damage to it is listed under repairs and does not make the
    // load count as recovered.
    const auto report = UserData::LoadData();
    EXPECT_FALSE(report.recovered);
    ASSERT_EQ(report.repairs.size(), 1u);
    EXPECT_NE(report.repairs[0].find("PlayedTime"), std::string::npos) << report.repairs[0];
    EXPECT_EQ(UserData::Instance().gem, 321);
    EXPECT_EQ(UserData::GetPlayedTime(), 0);
    store.Reopen();
    EXPECT_EQ(store.GetString(UserData::kPlayedTimeKey), "0") << "the mend is written back";
}

}  // namespace
