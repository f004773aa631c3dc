/*
 * Keeps the player's progress as one shared record and carries it between memory, a binary form
 * and the key-value settings. Loading decodes the stored text into an image, fills what an older
 * record lacks, mends bad values, validates the outcome and only then builds the record; saving
 * runs from record to image to bytes to text. Bytes from outside the store get no mending of
 * out-of-range values and are refused instead. The save hold, the pending notice, the played time
 * and the limits live outside the record in function-local statics. Limits have to be set before a
 * load, and changes in memory last only once SaveData has run.
 */
#include "core/UserData.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <memory>

#include "core/Base64.h"
#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "core/nrbf/NrbfReader.h"
#include "core/nrbf/NrbfWriter.h"
#include "engine/io/Log.h"
#include "engine/io/Settings.h"

namespace qs {

namespace {

using Tank = UserConfig::TankType;
// Being constexpr, it can pick entries out of tankUnlockCost at compile time for the stage
// constants below.
constexpr int Index(Tank t) { return static_cast<int>(t); }
constexpr int kTankCount = UserConfig::tankCount;
constexpr int kTalentCount = static_cast<int>(UserConfig::TalentType::Count);
// The numeric value of None serves as the count, which holds only while the real upgrade types are
// numbered from 0 up to just before it.
constexpr int kUpgradeCount = static_cast<int>(UserConfig::UpgradeType::None);
// Length of each of the six reward-claim arrays. InitializeData, Repair, MendValues and Validate
// all rely on it, so a change here also alters which stored records count as complete.
constexpr int kRewardSteps = 5;
// For these three tanks the unlock figure is the stage that earns them.
constexpr int kDestroyerMk2Stage = NConstants::tankUnlockCost[Index(Tank::DestroyerMk2)];
constexpr int kMammothStage = NConstants::tankUnlockCost[Index(Tank::Mammoth)];
constexpr int kMammothMk2Stage = NConstants::tankUnlockCost[Index(Tank::MammothMk2)];
// Videos in one cycle of the ad-view reward track.
constexpr int kAdViewsPerCycle = NConstants::requiredAdViewForReward.back();
// Far beyond any amount or stage a player reaches, yet far enough below INT32_MAX that the
// game's own increments and sums cannot overflow.
constexpr std::int32_t kMaxCounter = 1000000000;
constexpr std::int32_t kMaxStage = 10000000;
// Far beyond any reachable gold (1000^1000), yet small enough that no arithmetic on it overflows.
constexpr int kMaxShortScaleIndex = 1000;
// The highest upgrade level: the one the prices are worked out to.
constexpr std::int32_t kMaxUpgradeLevel = UserConfig::kMaxUpgradeLevel;

// Held through a pointer so that ResetInstance can destroy the record and the next Instance call
// can build a fresh one.
std::unique_ptr<UserData>& InstancePtr() {
    static std::unique_ptr<UserData> instance;
    return instance;
}

// Set when an unreadable stored record could not be set aside: nothing may overwrite it then.
bool& SaveHeldBack() {
    static bool held = false;
    return held;
}

// Counts calls to SaveData, including those that fail or are held back. ResetInstance leaves it
// alone.
std::int64_t& SaveCalls() {
    static std::int64_t calls = 0;
    return calls;
}

// Has three states: no value means nothing to tell, a key name says where the unreadable record
// was kept, and an empty string says it could not be kept.
std::optional<std::string>& PendingNotice() {
    static std::optional<std::string> notice;
    return notice;
}

// Lives outside UserData and is stored under its own key, so InitializeData and OverwriteData
// replace the record without touching the played time.
std::int64_t& PlayedMs() {
    static std::int64_t ms = 0;
    return ms;
}

UserData::Limits& LimitsRef() {
    static UserData::Limits limits;
    return limits;
}

}  // namespace

// A record created here holds just the class defaults. The values of a new game come from
// InitializeData, which LoadData calls when nothing usable is stored.
UserData& UserData::Instance() {
    auto& p = InstancePtr();
    if (!p) p = std::make_unique<UserData>();
    return *p;
}

// Forgets what this run holds in memory; the stored settings, the limits and the save count stay.
// References taken from Instance earlier dangle after this call.
void UserData::ResetInstance() {
    InstancePtr().reset();
    SaveHeldBack() = false;
    PendingNotice().reset();
    PlayedMs() = 0;
}

// Decoding reads these limits at the moment it runs, so a record loaded before this call is mended
// and checked against the previous ones.
void UserData::SetLimits(Limits limits) { LimitsRef() = std::move(limits); }
const UserData::Limits& UserData::GetLimits() { return LimitsRef(); }

// The whole object is first replaced by a default one, so fields not set below return to their
// class defaults instead of keeping values from an earlier game.
void UserData::InitializeData() {
    *this = UserData{};
    gold = 100;
    // Spendable gold sits here as a number plus a short-scale index. Repair converts the plain
    // gold field only when an image lacks this one, so the 100 above is not added to it.
    unlimitGold = UnlimitInt(100.0f, 0);
    gem = 100;
    gear = 10;
    currentStage = 3;
    // Level 1 is also what MendValues pads a short list with, so the two places should change
    // together.
    upgradeLevel.assign(kUpgradeCount, 1);
    isTankUnlocked.assign(kTankCount, false);
    for (Tank t : {Tank::Destroyer, Tank::PhotonCruiser, Tank::BlazeTank, Tank::Frost}) isTankUnlocked[Index(t)] = true;
    selectedTankIndex = 0;
    // -1 stands for an empty slot here, in Validate and in the tank repairs.
    firstSubTankIndex = -1;
    secondSubTankIndex = -1;
    for (auto* claims : {&isAdViewRewardGet, &isStageRewardGet, &isSpecialModeRewardGet, &isBPAdViewRewardGet,
                         &isBPStageRewardGet, &isBPSpecialModeRewardGet})
        claims->assign(kRewardSteps, false);
    talentLevelList.assign(kTalentCount, 0);
}

// Copies the record field by field. A new field has to be added here and in FromImage, or it is
// lost on the way through storage.
nrbf::SaveImage UserData::ToImage() const {
    nrbf::SaveImage s;
    s.gold = gold;
    s.unlimitGold = nrbf::GoldImage{unlimitGold.Number(), unlimitGold.ShortScaleIndex()};
    s.gem = gem;
    s.gear = gear;
    s.currentStage = currentStage;
    s.upgradeLevel = upgradeLevel;
    s.isTankUnlocked = isTankUnlocked;
    s.selectedTankIndex = selectedTankIndex;
    s.firstSubTankIndex = firstSubTankIndex;
    s.secondSubTankIndex = secondSubTankIndex;
    s.isFirstSlotUnlock = isFirstSlotUnlock;
    s.isSecondSlotUnlock = isSecondSlotUnlock;
    s.remainDoubleTime = remainDoubleTime;
    s.remainTripleTime = remainTripleTime;
    s.adViewCount = adViewCount;
    s.adCycleIndex = adCycleIndex;
    s.specialModeClearCount = specialModeClearCount;
    s.stageRewardCycleIndex = stageRewardCycleIndex;
    s.specialModeRewardCycleIndex = specialModeRewardCycleIndex;
    s.isAdViewRewardGet = isAdViewRewardGet;
    s.isStageRewardGet = isStageRewardGet;
    s.isSpecialModeRewardGet = isSpecialModeRewardGet;
    s.isBPAdViewRewardGet = isBPAdViewRewardGet;
    s.isBPStageRewardGet = isBPStageRewardGet;
    s.isBPSpecialModeRewardGet = isBPSpecialModeRewardGet;
    s.firstGameOverStageIndex = firstGameOverStageIndex;
    s.talentLevelList = nrbf::IntListImage{talentLevelList};
    s.rouletteCount = rouletteCount;
    s.rouletteCountWithGem = rouletteCountWithGem;
    s.techUpgradedGearLevel = techUpgradedGearLevel;
    s.techUpgradedGemLevel = techUpgradedGemLevel;
    // The image comes from a complete record, so no entry may be left marked as absent.
    s.present.fill(true);
    return s;
}

// Does no checking of its own: ByteArrayToObject calls it only after Repair and Validate. Arrays
// missing from the image become empty vectors, which would be too short for the rest of the game.
UserData UserData::FromImage(const nrbf::SaveImage& s) {
    UserData d;
    d.gold = s.gold;
    // Building the value again also normalises it: 1500 at index 0 becomes 1.5 at index 1.
    if (s.unlimitGold) d.unlimitGold = UnlimitInt(s.unlimitGold->number, s.unlimitGold->shortScaleIndex);
    d.gem = s.gem;
    d.gear = s.gear;
    d.currentStage = s.currentStage;
    d.upgradeLevel = s.upgradeLevel.value_or(std::vector<std::int32_t>{});
    d.isTankUnlocked = s.isTankUnlocked.value_or(std::vector<bool>{});
    d.selectedTankIndex = s.selectedTankIndex;
    d.firstSubTankIndex = s.firstSubTankIndex;
    d.secondSubTankIndex = s.secondSubTankIndex;
    d.isFirstSlotUnlock = s.isFirstSlotUnlock;
    d.isSecondSlotUnlock = s.isSecondSlotUnlock;
    d.remainDoubleTime = s.remainDoubleTime;
    d.remainTripleTime = s.remainTripleTime;
    d.adViewCount = s.adViewCount;
    d.adCycleIndex = s.adCycleIndex;
    d.specialModeClearCount = s.specialModeClearCount;
    d.stageRewardCycleIndex = s.stageRewardCycleIndex;
    d.specialModeRewardCycleIndex = s.specialModeRewardCycleIndex;
    d.isAdViewRewardGet = s.isAdViewRewardGet.value_or(std::vector<bool>{});
    d.isStageRewardGet = s.isStageRewardGet.value_or(std::vector<bool>{});
    d.isSpecialModeRewardGet = s.isSpecialModeRewardGet.value_or(std::vector<bool>{});
    d.isBPAdViewRewardGet = s.isBPAdViewRewardGet.value_or(std::vector<bool>{});
    d.isBPStageRewardGet = s.isBPStageRewardGet.value_or(std::vector<bool>{});
    d.isBPSpecialModeRewardGet = s.isBPSpecialModeRewardGet.value_or(std::vector<bool>{});
    d.firstGameOverStageIndex = s.firstGameOverStageIndex;
    if (s.talentLevelList) d.talentLevelList = s.talentLevelList->items;
    d.rouletteCount = s.rouletteCount;
    d.rouletteCountWithGem = s.rouletteCountWithGem;
    d.techUpgradedGearLevel = s.techUpgradedGearLevel;
    d.techUpgradedGemLevel = s.techUpgradedGemLevel;
    return d;
}

// Brings an image from an older record up to the current shape and applies the unlock rules. Its
// changes are not reported as repairs. The order matters: steps 5 and 7 index the tank list, which
// step 2 has made long enough, and later functions dereference the optionals filled here.
void UserData::Repair(nrbf::SaveImage& s) {
    // 1. Talent levels: one per talent.
    if (!s.talentLevelList) {
        engine::LogInfo("Talent List is Null");
        s.talentLevelList.emplace();
    }
    while (s.talentLevelList->items.size() < static_cast<std::size_t>(kTalentCount)) s.talentLevelList->items.push_back(0);
    // 2. Tanks added since the record was written start locked.
    if (!s.isTankUnlocked) s.isTankUnlocked.emplace();
    // Only a short list is resized. A longer one keeps its extra entries, as resizing it would cut
    // them off.
    if (s.isTankUnlocked->size() < static_cast<std::size_t>(kTankCount)) s.isTankUnlocked->resize(kTankCount, false);
    // 3. Reward-claim arrays that the record predates.
    for (auto* claims : {&s.isAdViewRewardGet, &s.isStageRewardGet, &s.isSpecialModeRewardGet, &s.isBPAdViewRewardGet,
                         &s.isBPStageRewardGet, &s.isBPSpecialModeRewardGet})
        if (!*claims) *claims = std::vector<bool>(kRewardSteps, false);
    // 4. Gold from before big-number gold; a negative amount overflowed past 2^31.
    if (!s.unlimitGold) {
        // With no big-number gold, the old integer amount is the player's whole balance and moves
        // over. A stored -5 cannot be turned back into the true sum, so it becomes 2147483648, the
        // smallest amount that overflows. Float keeps about seven digits, so large balances may
        // shift slightly.
        UnlimitInt converted;
        if (s.gold < 0) converted = UnlimitInt(2147483648.0f, 0);
        else converted = UnlimitInt(static_cast<float>(s.gold), 0);
        // Clearing the old field keeps the balance from existing twice. It also lets an old amount
        // such as 2000000000 pass, since Validate would refuse that in gold as above kMaxCounter.
        s.gold = 0;
        s.unlimitGold = nrbf::GoldImage{converted.Number(), converted.ShortScaleIndex()};
    }
    // 5. Tanks every player owns.
    auto& tanks = *s.isTankUnlocked;
    tanks[Index(Tank::PhotonCruiser)] = tanks[Index(Tank::BlazeTank)] = tanks[Index(Tank::Frost)] = true;
    // 6. Sub-tank slots: the first opens after stage 5; a closed first slot empties both.
    if (!s.isFirstSlotUnlock) {
        // Stage 6 opens the slot and stage 5 does not. Even when it opens here, both sub-tanks are
        // emptied and the second slot is closed, because nothing could validly have been placed
        // while the first was shut.
        if (s.currentStage > 5) s.isFirstSlotUnlock = true;
        s.firstSubTankIndex = -1;
        s.isSecondSlotUnlock = false;
        s.secondSubTankIndex = -1;
    }
    // Catches a record whose first slot is open while a tank is still stored in the closed second
    // one.
    if (!s.isSecondSlotUnlock) s.secondSubTankIndex = -1;
    // 7. Tanks earned by stage: a record past a tank's stage has cleared it. (A rule of "exactly
    // at its stage" would give MammothMk2 before its stage is cleared, and never after.)
    if (s.currentStage > kDestroyerMk2Stage) tanks[Index(Tank::DestroyerMk2)] = true;
    // These tests can only unlock. A tank already marked as unlocked stays so at a lower stage.
    if (s.currentStage > kMammothStage) tanks[Index(Tank::Mammoth)] = true;
    if (s.currentStage > kMammothMk2Stage) tanks[Index(Tank::MammothMk2)] = true;
}

// Returns an empty string for a usable image, otherwise a message for the first check that fails.
// It changes nothing. Repair must have run before, because the talent list is dereferenced without
// a test.
std::string UserData::Validate(const nrbf::SaveImage& s, const Limits& limits) {
    char buffer[160];
    // The arguments reach snprintf without type checks, so each has to match its format, such as
    // %zu for sizes and %d for 32-bit values. Messages beyond 159 characters are cut to fit the
    // buffer.
    auto fail = [&](const char* format, auto... args) {
        std::snprintf(buffer, sizeof buffer, format, args...);
        return std::string(buffer);
    };
    // Only a short list is refused. Longer ones are accepted, and the loop below checks the extra
    // levels too.
    if (!s.upgradeLevel || s.upgradeLevel->size() < static_cast<std::size_t>(kUpgradeCount))
        return fail("upgradeLevel holds %zu levels, %d needed", s.upgradeLevel ? s.upgradeLevel->size() : 0, kUpgradeCount);
    for (std::size_t i = 0; i < s.upgradeLevel->size(); ++i)
        if ((*s.upgradeLevel)[i] < 0 || (*s.upgradeLevel)[i] > kMaxUpgradeLevel)
            return fail("upgradeLevel[%zu] is outside 0..%d (%d)", i, kMaxUpgradeLevel, (*s.upgradeLevel)[i]);
    // Pairs each name with a pointer, so the loop can name the faulty array in its message without
    // copying any of them.
    const std::pair<const char*, const std::optional<std::vector<bool>>*> claims[] = {
        {"isAdViewRewardGet", &s.isAdViewRewardGet},       {"isStageRewardGet", &s.isStageRewardGet},
        {"isSpecialModeRewardGet", &s.isSpecialModeRewardGet}, {"isBPAdViewRewardGet", &s.isBPAdViewRewardGet},
        {"isBPStageRewardGet", &s.isBPStageRewardGet},     {"isBPSpecialModeRewardGet", &s.isBPSpecialModeRewardGet}};
    for (const auto& [name, claim] : claims)
        if (!*claim || (*claim)->size() < static_cast<std::size_t>(kRewardSteps))
            return fail("%s holds %zu steps, %d needed", name, *claim ? (*claim)->size() : 0, kRewardSteps);
    // A main tank is required, so -1 is refused here although the two slots accept it.
    if (s.selectedTankIndex < 0 || s.selectedTankIndex >= kTankCount)
        return fail("selectedTankIndex %d is not a tank", s.selectedTankIndex);
    if (s.firstSubTankIndex < -1 || s.firstSubTankIndex >= kTankCount)
        return fail("firstSubTankIndex %d is neither a tank nor -1", s.firstSubTankIndex);
    if (s.secondSubTankIndex < -1 || s.secondSubTankIndex >= kTankCount)
        return fail("secondSubTankIndex %d is neither a tank nor -1", s.secondSubTankIndex);
    // Has to come before the carry check, which builds an UnlimitInt from this number and could
    // not judge NaN or infinity.
    if (!s.unlimitGold || !std::isfinite(s.unlimitGold->number))
        return fail("unlimitGold's number is not a finite value");
    // Index 1000 is itself allowed, but a number of 1000 at that index would carry to 1 at index
    // 1001, which the next check refuses.
    if (s.unlimitGold->shortScaleIndex < 0 || s.unlimitGold->shortScaleIndex > kMaxShortScaleIndex)
        return fail("unlimitGold's shortScaleIndex %d is outside 0..%d", s.unlimitGold->shortScaleIndex, kMaxShortScaleIndex);
    // A number of a thousand or more carries into the next index when it is read.
    if (UnlimitInt(s.unlimitGold->number, s.unlimitGold->shortScaleIndex).ShortScaleIndex() > kMaxShortScaleIndex)
        return fail("unlimitGold %g at shortScaleIndex %d carries past %d", static_cast<double>(s.unlimitGold->number),
                    s.unlimitGold->shortScaleIndex, kMaxShortScaleIndex);
    if (!std::isfinite(s.remainDoubleTime) || !std::isfinite(s.remainTripleTime))
        return fail("a gold-boost time is not a finite value");
    if (s.currentStage < 1 || s.currentStage > kMaxStage)
        return fail("currentStage %d is outside 1..%d", s.currentStage, kMaxStage);
    const std::pair<const char*, std::int32_t> counters[] = {
        {"gold", s.gold},
        {"gem", s.gem},
        {"gear", s.gear},
        {"adViewCount", s.adViewCount},
        {"adCycleIndex", s.adCycleIndex},
        {"specialModeClearCount", s.specialModeClearCount},
        {"stageRewardCycleIndex", s.stageRewardCycleIndex},
        {"specialModeRewardCycleIndex", s.specialModeRewardCycleIndex},
        {"firstGameOverStageIndex", s.firstGameOverStageIndex},
        {"rouletteCount", s.rouletteCount},
        {"rouletteCountWithGem", s.rouletteCountWithGem},
        {"techUpgradedGearLevel", s.techUpgradedGearLevel},
        {"techUpgradedGemLevel", s.techUpgradedGemLevel},
    };
    for (const auto& [name, value] : counters)
        if (value < 0 || value > kMaxCounter) return fail("%s is outside 0..%d (%d)", name, kMaxCounter, value);
    // Repair guarantees that this list exists. It may be longer than the list of limits, and
    // talents past the end of the limits are then checked only for being negative.
    const auto& talents = s.talentLevelList->items;
    for (std::size_t i = 0; i < talents.size(); ++i) {
        if (talents[i] < 0) return fail("talent %zu has a negative level (%d)", i, talents[i]);
        // The maximum is inclusive: with a limit of 10, level 10 passes and level 11 is refused.
        if (i < limits.talentMaxLevel.size() && talents[i] > limits.talentMaxLevel[i])
            return fail("talent %zu is at level %d, above its maximum %d", i, talents[i], limits.talentMaxLevel[i]);
    }
    return {};
}

// Used for the player's own store, where one damaged value should not cost the whole record:
// out-of-range values are pulled to the nearest allowed one instead of being refused. Each change
// gives one line in the result and one in the log, and an empty result means nothing was altered.
std::vector<std::string> UserData::MendValues(nrbf::SaveImage& s, const Limits& limits) {
    std::vector<std::string> repairs;
    char line[200];
    auto note = [&](const char* format, auto... args) {
        std::snprintf(line, sizeof line, format, args...);
        repairs.emplace_back(line);
        engine::LogWarning("stored record repaired: ", line);
    };
    // Works on the value in place and keeps the old one for the message. A gem count of -5 becomes
    // 0 and one of 2000000000 becomes 1000000000; a value within the bounds leaves no note. The
    // lower bound must not exceed the upper, as std::clamp requires.
    auto clamp = [&](const char* name, std::int32_t& value, std::int32_t lo, std::int32_t hi) {
        if (value >= lo && value <= hi) return;
        const std::int32_t was = value;
        value = std::clamp(value, lo, hi);
        note("%s %d is outside %d..%d, set to %d", name, was, lo, hi, value);
    };
    // Arrays: a new record's length and values.
    if (!s.upgradeLevel) s.upgradeLevel.emplace();
    // A missing list was made empty just above, so it is padded and reported in the same way as a
    // short one.
    if (s.upgradeLevel->size() < static_cast<std::size_t>(kUpgradeCount)) {
        note("upgradeLevel held %zu levels, padded to %d with level 1", s.upgradeLevel->size(), kUpgradeCount);
        s.upgradeLevel->resize(kUpgradeCount, 1);
    }
    for (std::size_t i = 0; i < s.upgradeLevel->size(); ++i) {
        const std::string name = "upgradeLevel[" + std::to_string(i) + "]";
        // A stored level of 0 is in range and stays 0; level 1 goes only to entries that were
        // missing.
        clamp(name.c_str(), (*s.upgradeLevel)[i], 0, kMaxUpgradeLevel);
    }
    const std::pair<const char*, std::optional<std::vector<bool>>*> claims[] = {
        {"isAdViewRewardGet", &s.isAdViewRewardGet},       {"isStageRewardGet", &s.isStageRewardGet},
        {"isSpecialModeRewardGet", &s.isSpecialModeRewardGet}, {"isBPAdViewRewardGet", &s.isBPAdViewRewardGet},
        {"isBPStageRewardGet", &s.isBPStageRewardGet},     {"isBPSpecialModeRewardGet", &s.isBPSpecialModeRewardGet}};
    for (const auto& [name, claim] : claims) {
        if (!*claim) claim->emplace();
        if ((*claim)->size() < static_cast<std::size_t>(kRewardSteps)) {
            note("%s held %zu steps, padded to %d unclaimed", name, (*claim)->size(), kRewardSteps);
            (*claim)->resize(kRewardSteps, false);
        }
    }
    // Indices: a new record's choice.
    if (s.selectedTankIndex < 0 || s.selectedTankIndex >= kTankCount) {
        // This settles only the range. Whether the tank is unlocked is decided later by
        // RepairTankChoices.
        note("selectedTankIndex %d is not a tank, set to 0", s.selectedTankIndex);
        s.selectedTankIndex = 0;
    }
    for (auto [name, index] : {std::pair{"firstSubTankIndex", &s.firstSubTankIndex},
                               std::pair{"secondSubTankIndex", &s.secondSubTankIndex}}) {
        if (*index >= -1 && *index < kTankCount) continue;
        note("%s %d is neither a tank nor -1, set to -1 (empty slot)", name, *index);
        *index = -1;
    }
    // Amounts.
    if (s.unlimitGold && std::isfinite(s.unlimitGold->number)) {
        // A gold number that is NaN or infinite skips this block unmended, as no amount can be
        // derived from it. Validate then refuses the record, and LoadData sets it aside.
        std::int32_t& index = s.unlimitGold->shortScaleIndex;
        // The index is brought into range first, so the carry test below works from a usable one.
        clamp("unlimitGold's shortScaleIndex", index, 0, kMaxShortScaleIndex);
        float& number = s.unlimitGold->number;
        // 5000 at index 1000 would read as 5 at index 1001, past the limit, so it is stored as 999
        // at index 1000. An amount that stays within the limit keeps its stored form.
        if (UnlimitInt(number, index).ShortScaleIndex() > kMaxShortScaleIndex) {
            note("unlimitGold %g at shortScaleIndex %d carries past %d, set to the largest amount",
                 static_cast<double>(number), index, kMaxShortScaleIndex);
            number = 999.0f;
            index = kMaxShortScaleIndex;
        }
    }
    for (auto [name, time] : {std::pair{"remainDoubleTime", &s.remainDoubleTime},
                              std::pair{"remainTripleTime", &s.remainTripleTime}}) {
        if (std::isfinite(*time)) continue;
        note("%s %g is not a time, set to 0", name, static_cast<double>(*time));
        *time = 0.0f;
    }
    clamp("currentStage", s.currentStage, 1, kMaxStage);
    const std::pair<const char*, std::int32_t*> counters[] = {
        {"gold", &s.gold},
        {"gem", &s.gem},
        {"gear", &s.gear},
        {"adViewCount", &s.adViewCount},
        {"adCycleIndex", &s.adCycleIndex},
        {"specialModeClearCount", &s.specialModeClearCount},
        {"stageRewardCycleIndex", &s.stageRewardCycleIndex},
        {"specialModeRewardCycleIndex", &s.specialModeRewardCycleIndex},
        {"firstGameOverStageIndex", &s.firstGameOverStageIndex},
        {"rouletteCount", &s.rouletteCount},
        {"rouletteCountWithGem", &s.rouletteCountWithGem},
        {"techUpgradedGearLevel", &s.techUpgradedGearLevel},
        {"techUpgradedGemLevel", &s.techUpgradedGemLevel},
    };
    // Uses the same names and bounds as the table in Validate. A counter present in only one of
    // the two would be refused without first being mended, or mended without being checked.
    for (const auto& [name, value] : counters) clamp(name, *value, 0, kMaxCounter);
    if (s.talentLevelList) {
        auto& talents = s.talentLevelList->items;
        for (std::size_t i = 0; i < talents.size(); ++i) {
            // Talents without a configured limit fall back to the general counter bound. Raising
            // the upper bound to at least 0 keeps it from lying below the lower one, which
            // std::clamp does not permit.
            const int max = i < limits.talentMaxLevel.size() ? limits.talentMaxLevel[i] : kMaxCounter;
            const std::string name = "talent " + std::to_string(i) + " level";
            clamp(name.c_str(), talents[i], 0, std::max(max, 0));
        }
    }
    return repairs;
}

std::vector<std::uint8_t> UserData::ObjectToByteArray(const UserData& record) {
    return nrbf::NrbfWriter::Write(record.ToImage());
}

// Sets record on success and error on failure. With ownStore set, bad values are mended and listed
// in repairs; without it, they make the decode fail. Both ways share the same reader, Repair and
// Validate.
UserData::DecodeResult UserData::ByteArrayToObject(const std::vector<std::uint8_t>& bytes, bool ownStore) {
    DecodeResult result;
    auto read = nrbf::NrbfReader::Read(bytes);
    if (!read.ok()) {
        result.error = "the record does not decode: " + read.error;
        return result;
    }
    // Runs first because the steps below dereference the tank and talent lists that it fills in.
    Repair(read.image);
    if (ownStore) {
        result.repairs = MendValues(read.image, GetLimits());
        // A locked tank, or one in two places, is no out-of-range value but still cannot be shown.
        const std::vector<std::string> tanks = RepairTankChoices(read.image);
        result.repairs.insert(result.repairs.end(), tanks.begin(), tanks.end());
    }
    // Also runs on a mended image, where it catches what mending leaves alone, such as a gold
    // number that is not finite.
    const std::string invalid = Validate(read.image, GetLimits());
    if (!invalid.empty()) {
        result.error = "the record holds values the game cannot use: " + invalid;
        return result;
    }
    // From outside an index that names no tank was refused above; the rest is cleaned the same way.
    if (!ownStore) RepairTankChoices(read.image);
    result.record = FromImage(read.image);
    return result;
}

// Makes the three tank choices playable: an unlocked main tank, and slots that are empty or hold a
// different unlocked tank. It reads the unlock list without a test, so Repair has to come first.
std::vector<std::string> UserData::RepairTankChoices(nrbf::SaveImage& s) {
    std::vector<std::string> repairs;
    auto note = [&](const std::string& line) {
        repairs.push_back(line);
        engine::LogWarning("stored record repaired: ", line);
    };
    const auto& tanks = *s.isTankUnlocked;
    // The range tests stand before the lookup, so a negative index or one past the list never
    // reaches the vector.
    auto usable = [&](std::int32_t index) {
        return index >= 0 && index < kTankCount && static_cast<std::size_t>(index) < tanks.size() &&
               tanks[static_cast<std::size_t>(index)];
    };
    // The main tank is settled before the slots, since they are compared with its final value.
    if (!usable(s.selectedTankIndex)) {
        note("selectedTankIndex " + std::to_string(s.selectedTankIndex) + " is not an unlocked tank, set to " +
             std::to_string(Index(Tank::Destroyer)));
        s.selectedTankIndex = Index(Tank::Destroyer);
    }
    // The first reason that applies is the one reported. With main tank 0 and unlocked tank 2 in
    // both slots, the first slot keeps tank 2 and the second is emptied.
    auto repairSlot = [&](std::int32_t& slot, const char* name, std::int32_t other) {
        if (slot == -1) return;
        const char* why = !usable(slot) ? "is not an unlocked tank"
                          : slot == s.selectedTankIndex ? "is the main tank"
                          : slot == other ? "is the tank of the other slot"
                                          : nullptr;
        if (!why) return;
        note(std::string(name) + " " + std::to_string(slot) + " " + why + ", the slot is emptied");
        slot = -1;
    };
    // Passing -1 switches off the comparison with the other slot, because an empty slot has
    // already returned. The first slot therefore wins a duplicate.
    repairSlot(s.firstSubTankIndex, "firstSubTankIndex", -1);
    repairSlot(s.secondSubTankIndex, "secondSubTankIndex", s.firstSubTankIndex);
    return repairs;
}

// The cast turns a negative value into a huge index, so a single bound test covers both ends.
// Anything outside the list reads as level 0.
int UserData::GetUpgradeLevel(UserConfig::UpgradeType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < upgradeLevel.size() ? upgradeLevel[index] : 0;
}

int UserData::GetTalentLevel(UserConfig::TalentType type) const {
    const int talentType = static_cast<int>(type);
    if (talentType < 0 || static_cast<std::size_t>(talentType) >= talentLevelList.size()) return 0;
    return talentLevelList[static_cast<std::size_t>(talentType)];
}

// Ignores a talent outside the list and checks no maximum, so callers compare with the limits
// themselves. A level above its limit is clamped back at the next load. The change stays in memory
// until SaveData.
void UserData::AddTalentLevel(UserConfig::TalentType type) {
    const int talentType = static_cast<int>(type);
    if (talentType < 0 || static_cast<std::size_t>(talentType) >= talentLevelList.size()) return;
    talentLevelList[static_cast<std::size_t>(talentType)] += 1;
}

// Counts the views inside the running cycle. If a cycle took 10 videos, 23 views with adCycleIndex
// 2 would give 3.
int UserData::GetCurrentCycleAdViewCount() const { return adViewCount - adCycleIndex * kAdViewsPerCycle; }

}  // namespace qs

// ---- storage ---------------------------------------------------------------------------------

namespace qs {

namespace {

// The run's stored settings; before the app sets them up reads give defaults and writes fail.
namespace store {
// Asked anew on each access instead of being cached, so settings installed later are picked up at
// once.
engine::Settings* Current() {
    engine::Settings* settings = engine::Settings::Current();
    if (!settings) engine::LogError("stored settings used before they were set up");
    return settings;
}
int GetInt(const std::string& key, int missing) {
    engine::Settings* s = Current();
    return s ? s->GetInt(key, missing) : missing;
}
std::string GetString(const std::string& key, const std::string& missing) {
    engine::Settings* s = Current();
    return s ? s->GetString(key, missing) : missing;
}
bool HasKey(const std::string& key) {
    engine::Settings* s = Current();
    return s && s->HasKey(key);
}
void SetInt(const std::string& key, int value) {
    if (engine::Settings* s = Current()) s->SetInt(key, value);
}
void SetString(const std::string& key, const std::string& value) {
    if (engine::Settings* s = Current()) s->SetString(key, value);
}
// True once everything set so far is on disk.
bool Flush() {
    // Settings that are not persistent count as a failure, so SaveData does not report success for
    // data that would vanish with the process.
    engine::Settings* s = Current();
    return s && s->persistent() && s->Flush();
}
}  // namespace store

// A key that does not exist yet, from the current UTC time: "GameData.corrupt.20260102T030405Z".
std::string NewBackupKey() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // UTC keeps the stamp independent of the device's time zone.
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    std::string key = std::string(UserData::kGameDataKey) + ".corrupt." + stamp;
    // The stamp has a resolution of one second, so a second backup within it gets the suffix -2,
    // the next -3. An earlier backup is thus not overwritten.
    for (int n = 2; store::HasKey(key); ++n)
        key = std::string(UserData::kGameDataKey) + ".corrupt." + stamp + "-" + std::to_string(n);
    return key;
}

// Shared by LoadData and PeekStoredRecord, so a peek reaches the same verdict and the same repairs
// as a real load.
UserData::DecodeResult DecodeStoredText(const std::string& text) {
    const auto bytes = Base64::Decode(text);
    if (!bytes.ok()) return {std::nullopt, "the stored text is not a record: " + bytes.error, {}};
    return UserData::ByteArrayToObject(bytes.bytes, true);
}

// The two readings differ for values other than 0 and 1: a stored 2 is true when any non-zero
// value counts, and false when only 1 does. The default passes through the same test.
bool GetFlag(const std::string& key, int missing, bool trueOnlyWhenOne) {
    const int v = store::GetInt(key, missing);
    return trueOnlyWhenOne ? v == 1 : v != 0;
}
// Flushes at once, so a flag does not have to wait for the next SaveData.
void SetFlag(const std::string& key, bool value) {
    store::SetInt(key, value ? 1 : 0);
    store::Flush();
}
void SetDate(const std::string& key, DateTime value) {
    store::SetString(key, Utility::DateTimeToString(value));
    store::Flush();
}

}  // namespace

// Ends in one of three ways: a new record when nothing is stored, a recovered one when the stored
// text cannot be used, or the decoded one with its repairs listed. In each case Instance holds a
// playable record afterwards.
UserData::LoadReport UserData::LoadData() {
    LoadReport report;
    UserData& instance = Instance();
    // The counter belongs to the player's own store: a damaged value is mended, never fatal.
    PlayedMs() = 0;
    if (store::HasKey(kPlayedTimeKey)) {
        PlayedTimeText played = ParsePlayedTime(store::GetString(kPlayedTimeKey, ""));
        PlayedMs() = played.ms;
        if (!played.repair.empty()) {
            engine::LogWarning("stored record repaired: ", played.repair);
            report.repairs.push_back(std::move(played.repair));
        }
    }
    // A missing key and an empty text look the same here, and both start a new record.
    const std::string text = store::GetString(kGameDataKey, "");
    if (text.empty()) {
        // Returns without saving, so nothing is written for a new player until something else
        // calls SaveData.
        instance.InitializeData();
        report.newRecord = true;
        return report;
    }
    engine::LogInfo("Data Exist");
    DecodeResult decoded = DecodeStoredText(text);
    if (!decoded.record) {
        // Keep the only copy of the player's progress before anything else is written.
        report.recovered = true;
        report.error = decoded.error;
        // Must precede the SaveData call below, which writes to the very key that still holds the
        // unreadable text.
        report.backupKey = SetAsideStoredRecord();
        if (report.backupKey.empty()) {
            SaveHeldBack() = true;
            engine::LogError("the stored record could not be read (", decoded.error,
                             ") and could not be set aside either; this run will not save, so it stays as it is");
        } else {
            engine::LogError("the stored record could not be read (", decoded.error, "); it is kept under \"",
                             report.backupKey, "\" and a new record is started");
        }
        // Stored even when the key is empty, since that is how the reader of the notice learns
        // that no copy could be made.
        PendingNotice() = report.backupKey;
        instance.InitializeData();
        // Replaces the unreadable text with the new record. When saving is held back, this call
        // returns false and leaves the text in place.
        SaveData();
        return report;
    }
    // Assigns into the existing object, so references already obtained from Instance remain valid
    // and see the loaded values.
    instance = std::move(*decoded.record);
    report.repairs.insert(report.repairs.end(), decoded.repairs.begin(), decoded.repairs.end());
    // Writes the record back straight away, so repairs are stored and need not be made again on
    // the next start.
    SaveData();
    return report;
}

// Copies the stored text unchanged under a new key and leaves the original in place. An empty
// result means there was nothing to copy or the copy could not be confirmed.
std::string UserData::SetAsideStoredRecord() {
    const std::string text = StoredRecordText();
    if (text.empty()) return {};
    const std::string key = NewBackupKey();
    store::SetString(key, text);
    // Success needs both a completed flush and an identical text read back, because LoadData
    // overwrites the original on the strength of it.
    if (!store::Flush() || store::GetString(key, "") != text) {
        engine::LogError("the stored record could not be copied to \"", key, "\"");
        return {};
    }
    return key;
}

std::int64_t UserData::SaveCount() { return SaveCalls(); }

bool UserData::SaveData() {
    ++SaveCalls();
    // The hold lasts until ResetInstance, so OverwriteData also reports failure while it is set.
    if (SaveHeldBack()) {
        engine::LogError("record not saved: the unreadable stored record could not be set aside");
        return false;
    }
    // The record and the played time are both set before the single flush, so they are written out
    // together.
    store::SetString(kGameDataKey, Base64::Encode(ObjectToByteArray(Instance())));
    store::SetString(kPlayedTimeKey, std::to_string(PlayedMs()));
    if (!store::Flush()) {
        engine::LogError("record not saved: the stored settings could not be written to disk");
        return false;
    }
    return true;
}

// Decodes completely before touching Instance, so refused bytes leave the current record as it
// was. If only the save fails, an error is returned but the new record stays in memory.
std::string UserData::OverwriteData(const std::vector<std::uint8_t>& bytes) {
    DecodeResult decoded = ByteArrayToObject(bytes);
    if (!decoded.record) return decoded.error;
    Instance() = std::move(*decoded.record);
    if (!SaveData()) return "the record was read but could not be saved";
    return {};
}

// Decodes the stored record without changing Instance or the settings, and reports an absent
// record apart from one that fails to decode.
UserDataPeek UserData::PeekStoredRecord() {
    UserDataPeek peek;
    const std::string text = StoredRecordText();
    if (text.empty()) {
        peek.empty = true;
        return peek;
    }
    peek.decoded = DecodeStoredText(text);
    return peek;
}

std::string UserData::StoredRecordText() { return store::GetString(kGameDataKey, ""); }

std::optional<std::string> UserData::TakeUnreadableSaveNotice() {
    // A moved-from optional still counts as holding a value, so the reset is needed for the notice
    // to be delivered only once.
    auto notice = std::move(PendingNotice());
    PendingNotice().reset();
    return notice;
}

bool UserData::GetIsPolicyAgree() { return GetFlag("IsPolicyAgree", 0, false); }
void UserData::SetIsPolicyAgree(bool value) { SetFlag("IsPolicyAgree", value); }
bool UserData::GetIsAgreeGDPR() { return GetFlag("IsAgreeGDPR", 0, false); }
void UserData::SetIsAgreeGDPR(bool value) { SetFlag("IsAgreeGDPR", value); }
// Defaults to 1, so an installation that has stored nothing yet counts as a first launch.
bool UserData::GetIsFirstLaunch() { return GetFlag("IsFirstLaunch", 1, false); }
void UserData::SetIsFirstLaunch(bool value) { SetFlag("IsFirstLaunch", value); }

DateTime UserData::GetOfflineTime() {
    // With nothing stored the date lies in the future, so the time elapsed since it comes out
    // negative instead of as a long absence.
    if (!store::HasKey("OfflineTime")) return Utility::Today() + std::chrono::days(5);
    return Utility::StringToDateTime(store::GetString("OfflineTime", ""));
}
void UserData::SetOfflineTime(DateTime value) { SetDate("OfflineTime", value); }
bool UserData::GetIsOfflineSaved() { return GetFlag("IsOfflineSaved", 0, true); }
void UserData::SetIsOfflineSaved(bool value) { SetFlag("IsOfflineSaved", value); }

DateTime UserData::GetFreeGemAdTime() {
    // With nothing stored the date lies in the past, the opposite of the default in
    // GetOfflineTime.
    if (!store::HasKey("FreeGemAdTime")) return Utility::Today() - std::chrono::days(3);
    return Utility::StringToDateTime(store::GetString("FreeGemAdTime", ""));
}
void UserData::SetFreeGemAdTime(DateTime value) { SetDate("FreeGemAdTime", value); }

// The first read also writes: it fixes a moment 15 minutes ahead and stores it. A first read at
// 10:00 gives 10:15, and one at 10:05 still gives 10:15; without storing it, the moment would move
// away with each read.
DateTime UserData::GetFreeUpgradeTime() {
    if (!store::HasKey("FreeUpgradeTime")) {
        const DateTime next = Utility::Now() + std::chrono::minutes(15);
        SetDate("FreeUpgradeTime", next);
        return next;
    }
    return Utility::StringToDateTime(store::GetString("FreeUpgradeTime", ""));
}
void UserData::SetFreeUpgradeTime(DateTime value) { SetDate("FreeUpgradeTime", value); }

bool UserData::GetIsPushOnOff() { return GetFlag("IsPushOnOff", 1, true); }
void UserData::SetIsPushOnOff(bool value) { SetFlag("IsPushOnOff", value); }
bool UserData::GetIsAutoSocialAuthenticate() { return GetFlag("IsAutoSocialAuthenticate", 0, true); }
void UserData::SetIsAutoSocialAuthenticate(bool value) { SetFlag("IsAutoSocialAuthenticate", value); }
bool UserData::GetIsReview() { return GetFlag("IsReview", 0, true); }
void UserData::SetIsReview(bool value) { SetFlag("IsReview", value); }
bool UserData::GetIsSpecialModeClear(const std::string& levelName) {
    return GetFlag("IsSpecialModeClear_" + levelName, 0, true);
}
void UserData::SetIsSpecialModeClear(const std::string& levelName, bool value) {
    SetFlag("IsSpecialModeClear_" + levelName, value);
}
// -1 marks that no set was stored, which keeps it distinct from set 0.
int UserData::GetAbilitySetIndex() { return store::GetInt("AbilitySetIndex", -1); }
void UserData::SetAbilitySetIndex(int value) {
    store::SetInt("AbilitySetIndex", value);
    store::Flush();
}
DateTime UserData::GetSpecialModeRefreshDate() {
    return Utility::StringToDateTime(store::GetString("SpecialModeRefreshDate", ""));
}
void UserData::SetSpecialModeRefreshDate(DateTime value) { SetDate("SpecialModeRefreshDate", value); }
// Each index has its own key. A missing entry reads as 0 and cannot be told apart from a stored 0.
int UserData::GetSpecialModeAbility(int index) { return store::GetInt("SpecialModeAbility_" + std::to_string(index), 0); }
void UserData::SetSpecialModeAbility(int index, int abilityType) {
    store::SetInt("SpecialModeAbility_" + std::to_string(index), abilityType);
    store::Flush();
}
bool UserData::GetFirstGoldMode() { return GetFlag("FirstGoldMode", 0, true); }
void UserData::SetFirstGoldMode(bool value) { SetFlag("FirstGoldMode", value); }

std::int64_t UserData::GetPlayedTime() { return PlayedMs(); }

// Adds to memory only; SaveData stores the total. The negated comparison also turns away NaN,
// which a plain test for zero or less would let through.
void UserData::AddPlayedTime(double seconds) {
    // A single span above a day is no frame of play (a clock jump, a suspended process).
    if (!(seconds > 0.0) || seconds > 24.0 * 3600.0) return;
    // Rounds to whole milliseconds, so a frame of 0.0167 seconds adds 17. The total is capped at
    // kMaxPlayedTimeMs.
    PlayedMs() = std::min(kMaxPlayedTimeMs, PlayedMs() + static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
}

// Can only raise the total: with 5000 counted, an argument of 3000 changes nothing and 8000 sets
// 8000. A negative argument counts as 0.
void UserData::RaisePlayedTime(std::int64_t ms) {
    PlayedMs() = std::max(PlayedMs(), std::clamp<std::int64_t>(ms, 0, kMaxPlayedTimeMs));
}

// Accepts decimal digits with an optional leading minus. Text it cannot use gives a value of 0 or
// the cap together with a repair message, so a damaged counter does not stop a load.
UserData::PlayedTimeText UserData::ParsePlayedTime(std::string_view text) {
    PlayedTimeText out;
    // Only the first 40 characters are quoted, which keeps the messages short however long the
    // damaged text is.
    const std::string shown(text.substr(0, 40));
    bool negative = false;
    std::size_t i = 0;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        i = 1;
    }
    // Catches both an empty text and a lone minus sign.
    if (i == text.size()) {
        out.repair = "PlayedTime \"" + shown + "\" is not a number, set to 0";
        return out;
    }
    std::int64_t value = 0;
    bool over = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            out.repair = "PlayedTime \"" + shown + "\" is not a number, set to 0";
            return out;
        }
        // Testing before the multiplication stops value from growing past ten times the cap plus
        // nine, however many digits follow.
        if (value > kMaxPlayedTimeMs) over = true;  // keep reading: a later letter still makes it no number
        else value = value * 10 + (c - '0');
    }
    // "-0" is not reported as a repair and goes on to give 0.
    if (negative && (value > 0 || over)) {
        out.repair = "PlayedTime " + shown + " is below 0, set to 0";
        return out;
    }
    // The loop notices an excess only when another digit follows, so a value that passed the cap
    // with its last digit needs the second test.
    if (over || value > kMaxPlayedTimeMs) {
        out.ms = kMaxPlayedTimeMs;
        out.repair = "PlayedTime " + shown + " is above " + std::to_string(kMaxPlayedTimeMs) + ", set to it";
        return out;
    }
    out.ms = value;
    return out;
}

}  // namespace qs
