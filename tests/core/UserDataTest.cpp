/*
 * Checks how a saved player record is brought back into use. Most tests build a SaveImage from the
 * new-record fixture, alter a few fields, pass it through Repair and compare the result field by
 * field. RepairTankChoices is a second step that works on an already repaired image, and Validate
 * returns an empty string for a usable record or a message that names the bad field.
 * ByteArrayToObject joins decoding, repair and checking, and its tests start from bytes instead of
 * an image. The limits and the instance are shared by the whole process, so the tests that set
 * them also put them back.
 */
#include "core/UserData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "core/Base64.h"
#include "core/nrbf/NrbfWriter.h"
#include "tests/core/SaveFixtures.h"

namespace {

using qs::UserData;
using qs::nrbf::SaveImage;

// Positions in isTankUnlocked of the tanks that Repair grants by stage.
constexpr int kMammothMk2 = 5, kMammoth = 4, kDestroyerMk2 = 1;

// The record as an old version would have stored it: no big-number gold, no reward-claim
// arrays, no talents.
SaveImage LegacyImage(int gold, int stage) {
    // Starts from a complete record and empties only the optional members listed here, so
    // everything else, such as the tank list and the upgrade levels, still holds new-record
    // values.
    SaveImage s = qs::test::NewRecordImage();
    s.gold = gold;
    s.currentStage = stage;
    // Being empty is what marks the gold as not yet converted; with a value here Repair would
    // leave s.gold alone.
    s.unlimitGold.reset();
    s.talentLevelList.reset();
    for (auto* a : {&s.isAdViewRewardGet, &s.isStageRewardGet, &s.isSpecialModeRewardGet, &s.isBPAdViewRewardGet,
                    &s.isBPStageRewardGet, &s.isBPSpecialModeRewardGet})
        a->reset();
    return s;
}

TEST(UserData, ANewRecordHoldsTheStartingValues) {
    UserData d;
    d.InitializeData();
    EXPECT_EQ(d.gold, 100);
    EXPECT_EQ(d.unlimitGold.Number(), 100.0f);
    EXPECT_EQ(d.unlimitGold.ShortScaleIndex(), 0);
    EXPECT_EQ(d.gem, 100);
    EXPECT_EQ(d.gear, 10);
    EXPECT_EQ(d.currentStage, 3);
    EXPECT_EQ(d.upgradeLevel, (std::vector<std::int32_t>{1, 1, 1}));
    std::vector<bool> tanks(13, false);
    // Four of the thirteen tanks are open from the start. The repair tests below count on 1, 4 and
    // 5 being locked here.
    tanks[0] = tanks[8] = tanks[11] = tanks[12] = true;
    EXPECT_EQ(d.isTankUnlocked, tanks);
    EXPECT_EQ(d.firstSubTankIndex, -1);
    EXPECT_EQ(d.secondSubTankIndex, -1);
    EXPECT_FALSE(d.isFirstSlotUnlock);
    EXPECT_EQ(d.talentLevelList, std::vector<std::int32_t>(12, 0));
    // ...and serializes exactly as the reference new record.
    EXPECT_EQ(UserData::ObjectToByteArray(d), qs::nrbf::NrbfWriter::Write(qs::test::NewRecordImage()));
}

TEST(UserData, TheAccessorStartsWithAnEmptyRecord) {
    // The instance outlives a single test, so it is dropped first in case an earlier test filled
    // it.
    UserData::ResetInstance();
    const UserData& d = UserData::Instance();
    // Stage 0 instead of 3 shows that the accessor does not run InitializeData by itself.
    EXPECT_EQ(d.currentStage, 0);
    EXPECT_TRUE(d.talentLevelList.empty());
    EXPECT_EQ(&d, &UserData::Instance());
    UserData::ResetInstance();
}

TEST(UserDataRepair, ConvertsLegacyGoldOnce) {
    const struct {
        int gold;
        float number;
        int index;
    } cases[] = {{5000, 5.0f, 1}, {0, 0.0f, 0}, {999, 999.0f, 0}, {-1, 2.147483648f, 3}, {-2147483647 - 1, 2.147483648f, 3}};
    for (const auto& c : cases) {
        SaveImage s = LegacyImage(c.gold, 3);
        UserData::Repair(s);
        // Stops the test here when there is no value, because the next checks dereference it.
        ASSERT_TRUE(s.unlimitGold);
        // The old field is emptied once its amount has moved, so the same gold is not held twice.
        EXPECT_EQ(s.gold, 0) << c.gold;
        EXPECT_NEAR(s.unlimitGold->number, c.number, 1e-5) << c.gold;
        EXPECT_EQ(s.unlimitGold->shortScaleIndex, c.index) << c.gold;
    }
    // A record that already has big-number gold keeps both fields as stored.
    SaveImage current = qs::test::NewRecordImage();
    // Gold of 77 next to a filled unlimitGold is neither converted nor cleared: the presence of
    // unlimitGold decides, not the value of gold.
    current.gold = 77;
    UserData::Repair(current);
    EXPECT_EQ(current.gold, 77);
    EXPECT_EQ(current.unlimitGold->number, 100.0f);
}

TEST(UserDataRepair, FillsMissingListsAndArrays) {
    SaveImage s = LegacyImage(10, 3);
    // Three entries short of the full thirteen. Tank 8 lies inside the old list and is switched on
    // there, while 11 and 12 exist only after the list has grown. Tank 0 is stored as locked and
    // Repair leaves it so.
    s.isTankUnlocked = std::vector<bool>(10, false);
    (*s.isTankUnlocked)[2] = true;
    UserData::Repair(s);
    EXPECT_EQ(s.talentLevelList->items, std::vector<std::int32_t>(12, 0));
    ASSERT_EQ(s.isTankUnlocked->size(), 13u);
    std::vector<bool> tanks(13, false);
    tanks[2] = tanks[8] = tanks[11] = tanks[12] = true;  // old entry kept, the three given ones added
    EXPECT_EQ(*s.isTankUnlocked, tanks);
    // Claim arrays that were absent come back with five unclaimed entries. The double dereference
    // goes through the pointer and then the optional.
    for (const auto* a : {&s.isAdViewRewardGet, &s.isStageRewardGet, &s.isSpecialModeRewardGet, &s.isBPAdViewRewardGet,
                          &s.isBPStageRewardGet, &s.isBPSpecialModeRewardGet})
        EXPECT_EQ(**a, std::vector<bool>(5, false));

    SaveImage shortList = qs::test::NewRecordImage();
    // Padding goes at the end, so the levels 3 and 1 stay with talents 0 and 1.
    shortList.talentLevelList->items = {3, 1};
    shortList.isStageRewardGet = std::vector<bool>{true, false, true, true, true};
    UserData::Repair(shortList);
    EXPECT_EQ(shortList.talentLevelList->items, (std::vector<std::int32_t>{3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(*shortList.isStageRewardGet, (std::vector<bool>{true, false, true, true, true}));
}

TEST(UserDataRepair, UnlocksStageEarnedTanksByTheirOwnRules) {
    // The rows stand on both sides of each threshold: 4 and 5 for the first tank, 8 and 9 for the
    // second, 15 and 16 for the third. Tanks earned earlier stay open at the later stages.
    const struct {
        int stage;
        bool destroyerMk2, mammoth, mammothMk2;
    } cases[] = {
        {3, false, false, false}, {4, false, false, false}, {5, true, false, false}, {8, true, false, false},
        {9, true, true, false},   {14, true, true, false},  {15, true, true, false}, {16, true, true, true},
    };
    for (const auto& c : cases) {
        SaveImage s = qs::test::NewRecordImage();
        s.currentStage = c.stage;
        UserData::Repair(s);
        EXPECT_EQ((*s.isTankUnlocked)[kDestroyerMk2], c.destroyerMk2) << "stage " << c.stage;
        EXPECT_EQ((*s.isTankUnlocked)[kMammoth], c.mammoth) << "stage " << c.stage;
        EXPECT_EQ((*s.isTankUnlocked)[kMammothMk2], c.mammothMk2) << "stage " << c.stage;
    }
}

TEST(UserDataRepair, TankChoicesAreClampedToUsableOnes) {
    // New record: 0, 8, 11 and 12 unlocked.
    const struct {
        const char* name;
        int main, first, second;
        // An unusable main tank falls back to 0 and an unusable sub tank to -1, the empty slot. In
        // the last row main tank 9 is locked and becomes 0, which the first slot already holds, so
        // that slot is emptied. The main tank therefore has to be settled before the slots are
        // compared with it.
        int wantMain, wantFirst, wantSecond;
    } cases[] = {
        {"usable choices stay", 8, 11, 12, 8, 11, 12},
        {"main tank past the list", 13, 11, 12, 0, 11, 12},
        {"main tank negative", -1, 8, -1, 0, 8, -1},
        {"main tank locked", 6, 11, -1, 0, 11, -1},
        {"sub tank equal to the main tank", 11, 11, 12, 11, -1, 12},
        {"second slot equal to the first", 0, 12, 12, 0, 12, -1},
        {"sub tank locked", 0, 6, 8, 0, -1, 8},
        {"sub tank past the list", 0, 40, -7, 0, -1, -1},
        {"main tank repaired onto a slot's tank", 9, 0, 8, 0, -1, 8},
    };
    for (const auto& c : cases) {
        SaveImage s = qs::test::NewRecordImage();
        s.currentStage = 30;
        // Both slots must be open, since Repair itself empties the choice of a closed slot and the
        // clamping would have nothing left to show.
        s.isFirstSlotUnlock = s.isSecondSlotUnlock = true;
        s.selectedTankIndex = c.main;
        s.firstSubTankIndex = c.first;
        s.secondSubTankIndex = c.second;
        UserData::Repair(s);
        // Runs after Repair because the choices are judged against the unlocked list, which Repair
        // may still lengthen or change.
        UserData::RepairTankChoices(s);
        EXPECT_EQ(s.selectedTankIndex, c.wantMain) << c.name;
        EXPECT_EQ(s.firstSubTankIndex, c.wantFirst) << c.name;
        EXPECT_EQ(s.secondSubTankIndex, c.wantSecond) << c.name;
        // The clamped choices must also pass the check, which includes -1 for a slot with no tank.
        EXPECT_EQ(UserData::Validate(s, {}), "") << c.name;
    }
}

TEST(UserDataRepair, SubTankSlots) {
    const struct {
        const char* name;
        int stage;
        bool slot1, slot2;
        int first, second;
        // A closed first slot opens at stage 7 but not at stage 5, and when it opens this way the
        // stored 3 and 4 are both replaced by -1. The second slot cannot be open without the
        // first. A first slot that is already open stays open even at stage 3.
        bool wantSlot1, wantSlot2;
        int wantFirst, wantSecond;
    } cases[] = {
        {"closed at stage 7 opens, both empty", 7, false, false, 3, 4, true, false, -1, -1},
        {"closed at stage 5 stays closed", 5, false, true, 3, 4, false, false, -1, -1},
        {"closed first slot closes the second", 3, false, true, 2, 6, false, false, -1, -1},
        {"open first slot keeps its tank", 3, true, false, 2, 6, true, false, 2, -1},
        {"both open keep both", 30, true, true, 2, 6, true, true, 2, 6},
    };
    for (const auto& c : cases) {
        SaveImage s = qs::test::NewRecordImage();
        s.currentStage = c.stage;
        s.isFirstSlotUnlock = c.slot1;
        s.isSecondSlotUnlock = c.slot2;
        s.firstSubTankIndex = c.first;
        s.secondSubTankIndex = c.second;
        // Tanks 2 and 6 are locked in a new record, yet the last two rows keep them where the slot
        // is open. Repair handles only the slots; dropping locked tanks is left to
        // RepairTankChoices, which is not called here.
        UserData::Repair(s);
        EXPECT_EQ(s.isFirstSlotUnlock, c.wantSlot1) << c.name;
        EXPECT_EQ(s.isSecondSlotUnlock, c.wantSlot2) << c.name;
        EXPECT_EQ(s.firstSubTankIndex, c.wantFirst) << c.name;
        EXPECT_EQ(s.secondSubTankIndex, c.wantSecond) << c.name;
    }
}

TEST(UserDataValidate, RefusesValuesTheGameCannotUse) {
    // Twelve talents, each with a maximum level of 10.
    const UserData::Limits limits{std::vector<int>(12, 10)};
    const struct {
        const char* name;
        std::function<void(SaveImage&)> damage;
        // A piece of text that the error must contain, so a record refused for some other reason
        // does not count as a pass.
        const char* mentions;
    } cases[] = {
        {"main tank 13", [](SaveImage& s) { s.selectedTankIndex = 13; }, "selectedTankIndex"},
        {"main tank -1", [](SaveImage& s) { s.selectedTankIndex = -1; }, "selectedTankIndex"},
        {"sub tank -2", [](SaveImage& s) { s.isFirstSlotUnlock = true; s.firstSubTankIndex = -2; }, "firstSubTankIndex"},
        {"sub tank 99", [](SaveImage& s) { s.isFirstSlotUnlock = s.isSecondSlotUnlock = true; s.secondSubTankIndex = 99; }, "secondSubTankIndex"},
        {"NaN gold", [](SaveImage& s) { s.unlimitGold->number = std::nanf(""); }, "unlimitGold"},
        {"infinite gold", [](SaveImage& s) { s.unlimitGold->number = INFINITY; }, "unlimitGold"},
        {"negative gold index", [](SaveImage& s) { s.unlimitGold->shortScaleIndex = -1; }, "shortScaleIndex"},
        {"absurd gold index", [](SaveImage& s) { s.unlimitGold->shortScaleIndex = 1 << 30; }, "shortScaleIndex"},
        {"gold carrying past the largest index",
         [](SaveImage& s) {
             // The amount would carry twice, from 5e6 to 5e3 to 5, and push the index from 1000 to
             // 1002. Number and index therefore have to be judged together.
             s.unlimitGold->number = 5e6f;
             s.unlimitGold->shortScaleIndex = 1000;
         },
         "unlimitGold"},
        {"negative gems", [](SaveImage& s) { s.gem = -5; }, "gem"},
        {"negative gears", [](SaveImage& s) { s.gear = -1; }, "gear"},
        {"negative ad views", [](SaveImage& s) { s.adViewCount = -1; }, "adViewCount"},
        {"negative draws", [](SaveImage& s) { s.rouletteCountWithGem = -1; }, "rouletteCountWithGem"},
        {"stage 0", [](SaveImage& s) { s.currentStage = 0; }, "currentStage"},
        {"stage about to overflow", [](SaveImage& s) { s.currentStage = 2147483647; }, "currentStage"},
        {"ad views about to overflow", [](SaveImage& s) { s.adViewCount = 2147483647; }, "adViewCount"},
        {"upgrade level about to overflow", [](SaveImage& s) { (*s.upgradeLevel)[0] = 2147483647; }, "upgradeLevel[0]"},
        {"NaN boost", [](SaveImage& s) { s.remainTripleTime = std::nanf(""); }, "boost"},
        {"talent above maximum", [](SaveImage& s) { s.talentLevelList->items[4] = 11; }, "talent 4"},
        {"negative talent", [](SaveImage& s) { s.talentLevelList->items[0] = -1; }, "talent 0"},
        {"two upgrade levels", [](SaveImage& s) { s.upgradeLevel = std::vector<std::int32_t>{1, 1}; }, "upgradeLevel"},
        {"no upgrade levels", [](SaveImage& s) { s.upgradeLevel.reset(); }, "upgradeLevel"},
        {"negative upgrade level", [](SaveImage& s) { (*s.upgradeLevel)[2] = -3; }, "upgradeLevel[2]"},
        {"short claim array", [](SaveImage& s) { s.isBPStageRewardGet = std::vector<bool>(4, false); }, "isBPStageRewardGet"},
    };
    for (const auto& c : cases) {
        SaveImage s = qs::test::NewRecordImage();
        c.damage(s);
        // Repair runs first to show that it does not hide the damage. It fills absent claim arrays
        // and short talent lists, but a claim array of four entries and missing upgrade levels
        // stay as they are and must be refused.
        UserData::Repair(s);
        const std::string error = UserData::Validate(s, limits);
        // An accepted record gives an empty error, in which nothing is found, so it fails this
        // check.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << ": \"" << error << "\"";
    }
    SaveImage atMaximum = qs::test::NewRecordImage();
    // A level equal to its maximum is allowed; 11 in the table above is the first one refused.
    atMaximum.talentLevelList->items.assign(12, 10);
    atMaximum.remainDoubleTime = -0.02f;  // a boost that ran a frame past zero is fine
    EXPECT_EQ(UserData::Validate(atMaximum, limits), "");
}

TEST(UserData, ByteArrayToObjectRepairsAndChecks) {
    // ByteArrayToObject takes no limits of its own and checks against the ones set here.
    UserData::SetLimits({std::vector<int>(12, 5)});
    // Gold of 5000 must arrive as index 1, and stage 7 must open the first slot, which shows that
    // the repair ran between decoding and checking.
    const auto legacy = UserData::ByteArrayToObject(qs::nrbf::NrbfWriter::Write(LegacyImage(5000, 7)));
    ASSERT_TRUE(legacy.record) << legacy.error;
    EXPECT_EQ(legacy.record->unlimitGold.ShortScaleIndex(), 1);
    EXPECT_TRUE(legacy.record->isFirstSlotUnlock);
    EXPECT_EQ(legacy.record->talentLevelList.size(), 12u);

    SaveImage overMax = qs::test::NewRecordImage();
    // One above the maximum of 5 set at the top of this test. Repair does not lower it, so the
    // whole record is refused.
    overMax.talentLevelList->items[3] = 6;
    const auto refused = UserData::ByteArrayToObject(qs::nrbf::NrbfWriter::Write(overMax));
    EXPECT_FALSE(refused.record);
    EXPECT_NE(refused.error.find("above its maximum"), std::string::npos) << refused.error;

    const auto garbage = UserData::ByteArrayToObject({0, 1, 2, 3});
    EXPECT_FALSE(garbage.record);
    EXPECT_NE(garbage.error.find("does not decode"), std::string::npos) << garbage.error;
    // Back to empty limits, so that the maximum of 5 does not reach later tests.
    UserData::SetLimits({});
}

TEST(UserData, TalentsAndTheAdViewCycle) {
    UserData d;
    d.InitializeData();
    using T = qs::UserConfig::TalentType;
    d.AddTalentLevel(T::BargainSale);
    d.AddTalentLevel(T::BargainSale);
    d.AddTalentLevel(T::EarthquakeTank);
    d.AddTalentLevel(T::Count);  // not a talent: ignored
    EXPECT_EQ(d.GetTalentLevel(T::BargainSale), 2);
    EXPECT_EQ(d.GetTalentLevel(T::EarthquakeTank), 1);
    EXPECT_EQ(d.GetTalentLevel(T::Recycle), 0);
    // Reading the level of Count gives 0 instead of reaching past the end of the list.
    EXPECT_EQ(d.GetTalentLevel(T::Count), 0);
    // With 133 views in total and cycle index 2, the running cycle must report 33, so 100 views
    // are left out as belonging to earlier cycles.
    d.adViewCount = 133;
    d.adCycleIndex = 2;
    EXPECT_EQ(d.GetCurrentCycleAdViewCount(), 33);
}

}  // namespace

namespace {

// The stored text is the outside world's: damaged texts of a real record must never crash the
// decode, and whatever comes through has passed the checks.
TEST(UserData, DamagedStoredTextsAreRefusedOrSafe) {
    qs::UserData::SetLimits({std::vector<int>(12, 10)});
    const std::string text = qs::Base64::Encode(qs::nrbf::NrbfWriter::Write(qs::test::NewRecordImage()));
    // Holds the Base64 characters plus padding, a line break, a space and two characters from
    // outside the standard set, so that some replacements still decode and others do not.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\n -_";
    // A fixed seed gives the same damaged texts on every run, so a failure can be repeated.
    std::mt19937 rng(99);
    int accepted = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string damaged = text;
        // The rounds take turns between three kinds of damage: one character replaced, the text
        // cut to a random shorter length that may be zero, and six random bytes written at places
        // that may coincide.
        switch (round % 3) {
            case 0: damaged[rng() % damaged.size()] = alphabet[rng() % alphabet.size()]; break;
            case 1: damaged.resize(rng() % damaged.size()); break;
            case 2:
                for (int k = 0; k < 6; ++k) damaged[rng() % damaged.size()] = static_cast<char>(rng());
                break;
        }
        const auto bytes = qs::Base64::Decode(damaged);
        // A refusal is a good outcome here and at the next step; only records that come through
        // are examined further.
        if (!bytes.ok()) continue;
        const auto decoded = UserData::ByteArrayToObject(bytes.bytes);
        if (!decoded.record) continue;
        ++accepted;
        // The accepted record is turned back into an image and checked again under the same
        // limits, so a value that slipped past the load would show up here.
        EXPECT_EQ(UserData::Validate(decoded.record->ToImage(), UserData::GetLimits()), "") << damaged;
    }
    EXPECT_GT(accepted, 0);  // value-only changes still load
    qs::UserData::SetLimits({});
}

}  // namespace
