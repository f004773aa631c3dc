/*
 * Works out from the player's record how far each reward track has come, what its steps pay and
 * when its cycle turns over. Counter, CycleIndex and Threshold feed StepsReached, on which the
 * claim checks and the gauge are built. No state is kept here: flags, cycle indexes and balances
 * live in UserData, and Claim is the one public method that changes them. In each switch over the
 * tabs, the default branch is the special-mode track.
 */
#include "shell/RewardTrackRules.h"

#include <algorithm>
#include <cmath>

#include "core/NConstants.h"
#include "core/UserConfig.h"
#include "core/UserData.h"

namespace qs {

namespace {

using Tab = RewardTrackRules::TabState;

// The target in CountText and CycleTargetReached; the single video steps take their thresholds
// from an NConstants table instead.
constexpr int kAdViewsPerCycle = 50;
// Five steps of 5 stages make the cycle's 25, and below five steps of 3 clears make 15. Change the
// step and cycle sizes together, or the last step no longer falls on the cycle's target.
constexpr int kStagesPerStep = 5, kStagesPerCycle = 25;
constexpr int kClearsPerStep = 3, kClearsPerCycle = 15;

size_t At(int step) { return static_cast<size_t>(step); }

// One mapping of a lane to its flags and of a tab to its cycle, for the record read or written.
template <typename Data>
auto& ClaimsOf(Tab tab, Data& data, bool battlePass) {
    // Data is deduced as const or non-const, so this one switch serves both Claims overloads and
    // the result keeps the record's constness.
    switch (tab) {
        case Tab::AdRewardTab: return battlePass ? data.isBPAdViewRewardGet : data.isAdViewRewardGet;
        case Tab::StageRewardTab: return battlePass ? data.isBPStageRewardGet : data.isStageRewardGet;
        default: return battlePass ? data.isBPSpecialModeRewardGet : data.isSpecialModeRewardGet;
    }
}

// Returns a reference so that Claim can raise the index in place; CycleIndex copies the value out.
template <typename Data>
auto& CycleIndexOf(Tab tab, Data& data) {
    switch (tab) {
        case Tab::AdRewardTab: return data.adCycleIndex;
        case Tab::StageRewardTab: return data.stageRewardCycleIndex;
        default: return data.specialModeRewardCycleIndex;
    }
}

}  // namespace

std::vector<bool>& RewardTrackRules::Claims(TabState tab, UserData& data, bool battlePass) {
    return ClaimsOf(tab, data, battlePass);
}

const std::vector<bool>& RewardTrackRules::Claims(TabState tab, const UserData& data, bool battlePass) {
    return ClaimsOf(tab, data, battlePass);
}

int& RewardTrackRules::CycleIndexRef(TabState tab, UserData& data) { return CycleIndexOf(tab, data); }

int RewardTrackRules::CycleIndex(TabState tab, const UserData& data) { return CycleIndexOf(tab, data); }

int RewardTrackRules::Counter(TabState tab, const UserData& data) {
    switch (tab) {
        case Tab::AdRewardTab: return data.GetCurrentCycleAdViewCount();
        // The current stage is not cleared yet: at stage 6 the counter is 5, which reaches the
        // first step.
        case Tab::StageRewardTab: return data.currentStage - 1;
        default: return data.specialModeClearCount;
    }
}

// Stage step 0 of cycle 1 needs 5 * 1 + 25 * 1 = 30 cleared stages. Videos ignore the cycle
// because their counter covers the current cycle alone; step + 1 is used since entry 0 of the
// table is where the first step starts.
int RewardTrackRules::Threshold(TabState tab, int step, int cycle) {
    switch (tab) {
        case Tab::AdRewardTab: return NConstants::requiredAdViewForReward[At(step + 1)];
        case Tab::StageRewardTab: return kStagesPerStep * (step + 1) + kStagesPerCycle * cycle;
        default: return kClearsPerStep * (step + 1) + kClearsPerCycle * cycle;
    }
}

// Counts thresholds met from step 0 up, whether claimed or not. With 7 special-mode clears in
// cycle 0, 3 and 6 are met and 9 is not, giving 2. The result stops at 5 however far the counter
// runs on, until Claim moves the cycle.
int RewardTrackRules::StepsReached(TabState tab, const UserData& data) {
    const int counter = Counter(tab, data);
    const int cycle = CycleIndex(tab, data);
    int reached = 0;
    while (reached < kSteps && counter >= Threshold(tab, reached, cycle)) ++reached;
    return reached;
}

bool RewardTrackRules::CycleTargetReached(TabState tab, const UserData& data) {
    const int cycle = CycleIndex(tab, data);
    switch (tab) {
        case Tab::AdRewardTab: return data.GetCurrentCycleAdViewCount() >= kAdViewsPerCycle;
        case Tab::StageRewardTab: return data.currentStage >= kStagesPerCycle * cycle + kStagesPerCycle;
        default: return data.specialModeClearCount >= kClearsPerCycle * cycle + kClearsPerCycle;
    }
}

// The step indexes the tables unchecked, so it must be 0 to 4; Claim tests that before calling.
RewardTrackRules::Reward RewardTrackRules::StepReward(TabState tab, int step, bool battlePass) {
    switch (tab) {
        case Tab::AdRewardTab: {
            const int amount =
                battlePass ? NConstants::adViewRewardCount_BP[At(step)] : NConstants::adViewRewardCount[At(step)];
            // Steps 0, 2 and 4 pay hours of gold income, 1 and 3 gems.
            return {step % 2 == 0 ? RewardKind::Gold : RewardKind::Gem, amount};
        }
        case Tab::StageRewardTab:
            return {RewardKind::Gem,
                    battlePass ? NConstants::stageClearGemBonus_BP[At(step)] : NConstants::stageClearGemBonus[At(step)]};
        // The normal lane pays one flat amount for all steps, while the battle-pass lane has an
        // amount per step.
        default:
            return {RewardKind::Gear,
                    battlePass ? NConstants::modeClearGearBonus_BP[At(step)] : NConstants::modeClearGearBonus};
    }
}

bool RewardTrackRules::IsClaimed(TabState tab, const UserData& data, int step, bool battlePass) {
    const std::vector<bool>& claims = Claims(tab, data, battlePass);
    // The bounds are tested before the index, so a record with a short flag list can be read.
    return step >= 0 && At(step) < claims.size() && claims[At(step)];
}

bool RewardTrackRules::HasClaimable(TabState tab, const UserData& data) {
    const int reached = StepsReached(tab, data);
    for (int j = 0; j < reached; ++j)
        if (!IsClaimed(tab, data, j, false) || !IsClaimed(tab, data, j, true)) return true;
    return false;
}

bool RewardTrackRules::AnyClaimable(const UserData& data) {
    // The cast relies on the TabState values running from 0 to kTrackCount - 1 without gaps.
    for (int t = 0; t < kTrackCount; ++t)
        if (HasClaimable(static_cast<TabState>(t), data)) return true;
    return false;
}

// Finds the share of the way to the next step and maps it between two fillAmounts marks, which are
// unevenly spaced. With 7 special-mode clears in cycle 0, s is 2, progress is (7 - 6) / 3 = 0.333,
// and the gauge is 0.333 + 0.333 * 0.222, about 0.407.
float RewardTrackRules::GaugeFill(TabState tab, const UserData& data) {
    const int s = StepsReached(tab, data);
    const int c = CycleIndex(tab, data);
    float progress = 0.0f;
    switch (tab) {
        case Tab::AdRewardTab: {
            const auto& r = NConstants::requiredAdViewForReward;
            // With all five steps reached this reads entries 5 and 6, so the table needs seven
            // entries, as fillAmounts has.
            const float span = static_cast<float>(r[At(s + 1)] - r[At(s)]);
            const float into = static_cast<float>(Counter(tab, data) - r[At(s)]);
            progress = span == 0.0f ? 1.0f : into / span;  // the closing step divides 0 by 0
            break;
        }
        case Tab::StageRewardTab:
            // The trailing 1 turns the current stage into stages cleared, as in Counter: stage 9
            // in cycle 0 has s = 1 and gives (9 - 5 - 1) / 5 = 0.6.
            progress = static_cast<float>(data.currentStage - kStagesPerCycle * c - kStagesPerStep * s - 1) / kStagesPerStep;
            break;
        default:
            progress = static_cast<float>(data.specialModeClearCount - kClearsPerCycle * c - kClearsPerStep * s) /
                       kClearsPerStep;
            break;
    }
    if (std::isnan(progress)) progress = 1.0f;
    const float from = fillAmounts[At(s)];
    return from + std::clamp(progress, 0.0f, 1.0f) * (fillAmounts[At(s + 1)] - from);
}

// The point fills over the last 0.036 of the gauge before its mark. Point 0 has its mark at 0.11,
// so it starts at 0.074, is half full at 0.092 and full at 0.11.
float RewardTrackRules::PointFill(float gauge, int point) {
    const float at = fillAmounts[At(point + 1)];
    return std::clamp((gauge - (at - kPointImageFillRatio)) / kPointImageFillRatio, 0.0f, 1.0f);
}

// Stages and clears are totals, not counts within the cycle: stage 31 in cycle 1 reads "30/50".
// The first number can pass the second while rewards are still unclaimed.
std::string RewardTrackRules::CountText(TabState tab, const UserData& data) {
    const int c = CycleIndex(tab, data);
    switch (tab) {
        case Tab::AdRewardTab:
            return std::to_string(data.GetCurrentCycleAdViewCount()) + "/" + std::to_string(kAdViewsPerCycle);
        case Tab::StageRewardTab:
            return std::to_string(data.currentStage - 1) + "/" + std::to_string(kStagesPerCycle * c + kStagesPerCycle);
        default:
            return std::to_string(data.specialModeClearCount) + "/" +
                   std::to_string(kClearsPerCycle * c + kClearsPerCycle);
    }
}

RewardTrackRules::ClaimResult RewardTrackRules::Claim(TabState tab, int step, bool battlePass, UserData& data,
                                                      const UserConfig* config) {
    ClaimResult result;
    // A refused claim returns with paid false and leaves the record untouched.
    if (step < 0 || step >= kSteps || step >= StepsReached(tab, data) || IsClaimed(tab, data, step, battlePass))
        return result;
    std::vector<bool>& claims = Claims(tab, data, battlePass);
    // IsClaimed accepts a short list, but the write below needs the entry to exist. Added entries
    // start unclaimed.
    if (claims.size() < static_cast<size_t>(kSteps)) claims.resize(kSteps, false);
    claims[At(step)] = true;
    result.paid = true;
    result.reward = StepReward(tab, step, battlePass);
    switch (result.reward.kind) {
        case RewardKind::Gold: {
            // The reward holds hours, so the gold they are worth depends on the upgrade level and
            // stage at the time of the claim. goldPaid passes that amount on, since Reward has no
            // place for it.
            const int goldLevel = data.GetUpgradeLevel(UserConfig::UpgradeType::Gold);
            const UnlimitInt gold = config ? config->GetHourGold(result.reward.amount, goldLevel, data.currentStage)
                                           : UnlimitInt();
            data.unlimitGold = data.unlimitGold + gold;
            result.goldPaid = gold.StrValue();
            break;
        }
        case RewardKind::Gem: data.gem += result.reward.amount; break;
        case RewardKind::Gear: data.gear += result.reward.amount; break;
    }
    bool allClaimed = true;
    for (int j = 0; j < kSteps && allClaimed; ++j)
        allClaimed = IsClaimed(tab, data, j, false) && IsClaimed(tab, data, j, true);
    // Can hold only on the claim that sets the last of the ten flags, five in each lane.
    if (allClaimed && CycleTargetReached(tab, data)) {
        // Flags and index change together: with the flags cleared alone, the stage and clear
        // thresholds would stay put and the same steps could be claimed again. The index rises by
        // one per claim, so 31 clears in cycle 0 lead to cycle 1 with its steps, 18 to 30, already
        // reached.
        Claims(tab, data, false).assign(kSteps, false);
        Claims(tab, data, true).assign(kSteps, false);
        CycleIndexRef(tab, data) += 1;
        result.cycleEnded = true;
    }
    return result;
}

}  // namespace qs
