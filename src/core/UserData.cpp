#include "core/UserData.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/Base64.h"
#include "core/nrbf/NrbfReader.h"
#include "core/nrbf/NrbfWriter.h"
#include "engine/io/Log.h"

namespace qs {

namespace {

// TankType values the record's rules name.
constexpr int kDestroyer = 0, kDestroyerMk2 = 1, kMammoth = 4, kMammothMk2 = 5, kPhotonCruiser = 8, kBlazeTank = 11,
              kFrost = 12;
constexpr int kTankCount = 13;
constexpr int kTalentCount = 12;
constexpr int kUpgradeCount = 3;
constexpr int kRewardSteps = 5;
// Stages after which the stage-earned tanks unlock (their tankUnlockCost entries).
constexpr int kDestroyerMk2Stage = 4, kMammothStage = 8, kMammothMk2Stage = 15;
// Videos in one cycle of the ad-view reward track (last entry of requiredAdViewForReward).
constexpr int kAdViewsPerCycle = 50;
// Far beyond any reachable gold (1000^1000), yet small enough that no arithmetic on it overflows.
constexpr int kMaxShortScaleIndex = 1000;

std::unique_ptr<UserData>& InstancePtr() {
    static std::unique_ptr<UserData> instance;
    return instance;
}

UserData::Limits& LimitsRef() {
    static UserData::Limits limits;
    return limits;
}

}  // namespace

UserData& UserData::Instance() {
    auto& p = InstancePtr();
    if (!p) p = std::make_unique<UserData>();
    return *p;
}

void UserData::ResetInstance() { InstancePtr().reset(); }

void UserData::SetLimits(Limits limits) { LimitsRef() = std::move(limits); }
const UserData::Limits& UserData::GetLimits() { return LimitsRef(); }

void UserData::InitializeData() {
    *this = UserData{};
    gold = 100;
    unlimitGold = UnlimitInt(100.0f, 0);
    gem = 100;
    gear = 10;
    currentStage = 3;
    upgradeLevel.assign(kUpgradeCount, 1);
    isTankUnlocked.assign(kTankCount, false);
    for (int t : {kDestroyer, kPhotonCruiser, kBlazeTank, kFrost}) isTankUnlocked[t] = true;
    selectedTankIndex = 0;
    firstSubTankIndex = -1;
    secondSubTankIndex = -1;
    for (auto* claims : {&isAdViewRewardGet, &isStageRewardGet, &isSpecialModeRewardGet, &isBPAdViewRewardGet,
                         &isBPStageRewardGet, &isBPSpecialModeRewardGet})
        claims->assign(kRewardSteps, false);
    talentLevelList.assign(kTalentCount, 0);
}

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
    s.present.fill(true);
    return s;
}

UserData UserData::FromImage(const nrbf::SaveImage& s) {
    UserData d;
    d.gold = s.gold;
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

void UserData::Repair(nrbf::SaveImage& s) {
    // 1. Talent levels: one per talent.
    if (!s.talentLevelList) {
        engine::LogInfo("Talent List is Null");
        s.talentLevelList.emplace();
    }
    while (s.talentLevelList->items.size() < static_cast<std::size_t>(kTalentCount)) s.talentLevelList->items.push_back(0);
    // 2. Tanks added since the record was written start locked.
    if (!s.isTankUnlocked) s.isTankUnlocked.emplace();
    if (s.isTankUnlocked->size() < static_cast<std::size_t>(kTankCount)) s.isTankUnlocked->resize(kTankCount, false);
    // 3. Reward-claim arrays that the record predates.
    for (auto* claims : {&s.isAdViewRewardGet, &s.isStageRewardGet, &s.isSpecialModeRewardGet, &s.isBPAdViewRewardGet,
                         &s.isBPStageRewardGet, &s.isBPSpecialModeRewardGet})
        if (!*claims) *claims = std::vector<bool>(kRewardSteps, false);
    // 4. Gold from before big-number gold; a negative amount overflowed past 2^31.
    if (!s.unlimitGold) {
        UnlimitInt converted;
        if (s.gold < 0) converted = UnlimitInt(2147483648.0f, 0);
        else converted = UnlimitInt(static_cast<float>(s.gold), 0);
        s.gold = 0;
        s.unlimitGold = nrbf::GoldImage{converted.Number(), converted.ShortScaleIndex()};
    }
    // 5. Tanks every player owns.
    auto& tanks = *s.isTankUnlocked;
    tanks[kPhotonCruiser] = tanks[kBlazeTank] = tanks[kFrost] = true;
    // 6. Sub-tank slots: the first opens after stage 5; a closed first slot empties both.
    if (!s.isFirstSlotUnlock) {
        if (s.currentStage > 5) s.isFirstSlotUnlock = true;
        s.firstSubTankIndex = -1;
        s.isSecondSlotUnlock = false;
        s.secondSubTankIndex = -1;
    }
    if (!s.isSecondSlotUnlock) s.secondSubTankIndex = -1;
    // 7. Tanks earned by stage. MammothMk2 only at exactly its stage, as the original rule has it.
    if (s.currentStage > kDestroyerMk2Stage) tanks[kDestroyerMk2] = true;
    if (s.currentStage > kMammothStage) tanks[kMammoth] = true;
    if (s.currentStage == kMammothMk2Stage) tanks[kMammothMk2] = true;
}

std::string UserData::Validate(const nrbf::SaveImage& s, const Limits& limits) {
    char buffer[160];
    auto fail = [&](const char* format, auto... args) {
        std::snprintf(buffer, sizeof buffer, format, args...);
        return std::string(buffer);
    };
    if (!s.upgradeLevel || s.upgradeLevel->size() < static_cast<std::size_t>(kUpgradeCount))
        return fail("upgradeLevel holds %zu levels, %d needed", s.upgradeLevel ? s.upgradeLevel->size() : 0, kUpgradeCount);
    for (std::size_t i = 0; i < s.upgradeLevel->size(); ++i)
        if ((*s.upgradeLevel)[i] < 0) return fail("upgradeLevel[%zu] is negative (%d)", i, (*s.upgradeLevel)[i]);
    const std::pair<const char*, const std::optional<std::vector<bool>>*> claims[] = {
        {"isAdViewRewardGet", &s.isAdViewRewardGet},       {"isStageRewardGet", &s.isStageRewardGet},
        {"isSpecialModeRewardGet", &s.isSpecialModeRewardGet}, {"isBPAdViewRewardGet", &s.isBPAdViewRewardGet},
        {"isBPStageRewardGet", &s.isBPStageRewardGet},     {"isBPSpecialModeRewardGet", &s.isBPSpecialModeRewardGet}};
    for (const auto& [name, claim] : claims)
        if (!*claim || (*claim)->size() < static_cast<std::size_t>(kRewardSteps))
            return fail("%s holds %zu steps, %d needed", name, *claim ? (*claim)->size() : 0, kRewardSteps);
    if (s.selectedTankIndex < 0 || s.selectedTankIndex >= kTankCount)
        return fail("selectedTankIndex %d is not a tank", s.selectedTankIndex);
    if (s.firstSubTankIndex < -1 || s.firstSubTankIndex >= kTankCount)
        return fail("firstSubTankIndex %d is neither a tank nor -1", s.firstSubTankIndex);
    if (s.secondSubTankIndex < -1 || s.secondSubTankIndex >= kTankCount)
        return fail("secondSubTankIndex %d is neither a tank nor -1", s.secondSubTankIndex);
    if (!s.unlimitGold || !std::isfinite(s.unlimitGold->number))
        return fail("unlimitGold's number is not a finite value");
    if (s.unlimitGold->shortScaleIndex < 0 || s.unlimitGold->shortScaleIndex > kMaxShortScaleIndex)
        return fail("unlimitGold's shortScaleIndex %d is outside 0..%d", s.unlimitGold->shortScaleIndex, kMaxShortScaleIndex);
    if (!std::isfinite(s.remainDoubleTime) || !std::isfinite(s.remainTripleTime))
        return fail("a gold-boost time is not a finite value");
    if (s.currentStage < 1) return fail("currentStage %d is below 1", s.currentStage);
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
        if (value < 0) return fail("%s is negative (%d)", name, value);
    const auto& talents = s.talentLevelList->items;
    for (std::size_t i = 0; i < talents.size(); ++i) {
        if (talents[i] < 0) return fail("talent %zu has a negative level (%d)", i, talents[i]);
        if (i < limits.talentMaxLevel.size() && talents[i] > limits.talentMaxLevel[i])
            return fail("talent %zu is at level %d, above its maximum %d", i, talents[i], limits.talentMaxLevel[i]);
    }
    return {};
}

std::vector<std::uint8_t> UserData::ObjectToByteArray(const UserData& record) {
    return nrbf::NrbfWriter::Write(record.ToImage());
}

UserData::DecodeResult UserData::ByteArrayToObject(const std::vector<std::uint8_t>& bytes) {
    DecodeResult result;
    auto read = nrbf::NrbfReader::Read(bytes);
    if (!read.ok()) {
        result.error = "the record does not decode: " + read.error;
        return result;
    }
    Repair(read.image);
    const std::string invalid = Validate(read.image, GetLimits());
    if (!invalid.empty()) {
        result.error = "the record holds values the game cannot use: " + invalid;
        return result;
    }
    result.record = FromImage(read.image);
    return result;
}

int UserData::GetTalentLevel(int talentType) const {
    if (talentType < 0 || static_cast<std::size_t>(talentType) >= talentLevelList.size()) return 0;
    return talentLevelList[static_cast<std::size_t>(talentType)];
}

void UserData::AddTalentLevel(int talentType) {
    if (talentType < 0 || static_cast<std::size_t>(talentType) >= talentLevelList.size()) return;
    talentLevelList[static_cast<std::size_t>(talentType)] += 1;
}

int UserData::GetCurrentCycleAdViewCount() const { return adViewCount - adCycleIndex * kAdViewsPerCycle; }

}  // namespace qs
