/*
 * Answers the challenge's questions with static functions that keep no state of their own.
 * IsLevelFreeNow reads the stored record and the clock; the other results follow from the
 * arguments and constant tables, with DrawAbilities also taking numbers from the random generator
 * it is given.
 */
#include "lobby/SpecialModeRules.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/NConstants.h"
#include "core/UserData.h"
#include "engine/runtime/Random.h"

namespace qs {

namespace {

using AbilityType = UserConfig::AbilityType;

// Both tables follow the order of ModeLevel and need kLevelCount entries, because IsValidLevel is
// the sole bound on the index.
constexpr const char* kLevelNames[] = {"Easy", "Normal", "Hard"};
constexpr const char* kLevelKeys[] = {"Difficult_easy", "Difficult_normal", "Difficult_hard"};

}  // namespace

const char* SpecialModeRules::LevelName(int level) { return IsValidLevel(level) ? kLevelNames[level] : "Easy"; }

const char* SpecialModeRules::LevelKey(int level) { return IsValidLevel(level) ? kLevelKeys[level] : kLevelKeys[0]; }

bool SpecialModeRules::IsLevelOpen(int level, int currentStage) {
    if (!IsValidLevel(level)) return false;
    return NConstants::SpecialModeUnlockStage[static_cast<size_t>(level)] < currentStage;
}

bool SpecialModeRules::IsLevelFree(int level, int currentStage, bool clearedThisPeriod, bool periodEnded) {
    return IsLevelOpen(level, currentStage) && (periodEnded || !clearedThisPeriod);
}

bool SpecialModeRules::IsLevelFreeNow(int level, int currentStage) {
    if (!IsValidLevel(level)) return false;
    // The period has ended only when its end lies strictly before now, the same comparison the
    // panel makes before it starts a new one.
    return IsLevelFree(level, currentStage, UserData::GetIsSpecialModeClear(LevelName(level)),
                       UserData::GetSpecialModeRefreshDate() < Utility::Now());
}

// Stage 3 with an offset of -5 gives -2, raised to 1.
int SpecialModeRules::BattleStage(int currentStage, int stageOffset) { return std::max(1, currentStage + stageOffset); }

int SpecialModeRules::AvailableSetCount(int currentStage) {
    const auto& unlock = NConstants::abilityUnlockStage;
    if (currentStage < unlock[0]) return 3;
    if (currentStage < unlock[1]) return 4;
    if (currentStage < unlock[2]) return 5;
    return 6;
}

SpecialModeRules::Draw SpecialModeRules::DrawAbilities(int currentStage, int previousSet, engine::Random& random) {
    Draw draw;
    // At least three sets are available, so leaving out the previous one still leaves two or more
    // to draw from; kNoSet matches none and leaves out nothing.
    std::vector<int> sets;
    for (int s = 0; s < AvailableSetCount(currentStage); ++s)
        if (s != previousSet) sets.push_back(s);
    draw.setIndex = sets[static_cast<size_t>(random.Range(0, static_cast<int>(sets.size())))];
    const auto& set = NConstants::specialModeAbility[static_cast<size_t>(draw.setIndex)];
    for (int i = 0; i < kSetSize; ++i) draw.abilities[static_cast<size_t>(i)] = set[static_cast<size_t>(i)];

    std::vector<AbilityType> pool;
    for (int a = 0; a < static_cast<int>(AbilityType::Count); ++a) {
        const auto type = static_cast<AbilityType>(a);
        if (type == AbilityType::Heal) continue;
        bool excluded = std::find(set.begin(), set.end(), type) != set.end();
        // abilityUnlockStage and stageUnlockAbility are parallel: a row with unlock stage 10 would
        // still bar its abilities at stage 10 and release them at 11.
        for (size_t row = 0; row < NConstants::stageUnlockAbility.size() && !excluded; ++row) {
            if (NConstants::abilityUnlockStage[row] < currentStage) continue;  // earned
            const auto& locked = NConstants::stageUnlockAbility[row];
            excluded = std::find(locked.begin(), locked.end(), type) != locked.end();
        }
        if (!excluded) pool.push_back(type);
    }
    // Each pick is erased, so the extras differ from one another. The pool has to hold at least
    // three types.
    for (int i = kSetSize; i < kAbilitySlots; ++i) {
        const int pick = random.Range(0, static_cast<int>(pool.size()));
        draw.abilities[static_cast<size_t>(i)] = pool[static_cast<size_t>(pick)];
        pool.erase(pool.begin() + pick);
    }
    return draw;
}

// `today` must be a midnight: a time of 15:00 would put the end at 15:00 tomorrow.
DateTime SpecialModeRules::PeriodEnd(DateTime today) { return today + std::chrono::days(1); }

// A stored end three days ahead is pulled back to the next midnight, while one already past is
// returned unchanged.
DateTime SpecialModeRules::BoundPeriodEnd(DateTime stored, DateTime today) {
    return std::min(stored, PeriodEnd(today));
}

std::string SpecialModeRules::RemainTimeText(DateTime now, DateTime periodEnd) {
    // The difference is counted in seconds: 3725 gives 01:02:05. An end already past is held at 0.
    const long long total = std::max<long long>(0, (periodEnd - now).count());
    const int hours = static_cast<int>((total / 3600) % 24);
    const int minutes = static_cast<int>((total / 60) % 60);
    const int seconds = static_cast<int>(total % 60);
    return Utility::GetLeadingZerosNumber(hours) + ":" + Utility::GetLeadingZerosNumber(minutes) + ":" +
           Utility::GetLeadingZerosNumber(seconds);
}

bool SpecialModeRules::IsValidModeAbility(int ability) {
    return ability >= 0 && ability < static_cast<int>(AbilityType::Count) &&
           ability != static_cast<int>(AbilityType::Heal);
}

}  // namespace qs
