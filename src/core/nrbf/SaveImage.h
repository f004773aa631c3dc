#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

namespace qs::nrbf {

// The gold amount as the nested "UnlimitInt" class record holds it.
struct GoldImage {
    float number = 0.0f;
    std::int32_t shortScaleIndex = 0;
    bool operator==(const GoldImage&) const = default;
};

// A generic List<int>: only the items matter; capacity and version are written the way
// .NET's List<T> grown by Add() would have them.
struct IntListImage {
    std::vector<std::int32_t> items;
    bool operator==(const IntListImage&) const = default;
};

// The player record exactly as it sits in the serialized graph, before the game applies
// its repair rules. Reference members use nullopt for a stored null and for a member that
// the record does not have at all; `present` tells the two apart (old records lack members).
struct SaveImage {
    std::int32_t gold = 0;
    std::optional<GoldImage> unlimitGold;
    std::int32_t gem = 0;
    std::int32_t gear = 0;
    std::int32_t currentStage = 0;
    std::optional<std::vector<std::int32_t>> upgradeLevel;
    std::optional<std::vector<bool>> isTankUnlocked;
    std::int32_t selectedTankIndex = 0;
    std::int32_t firstSubTankIndex = 0;
    std::int32_t secondSubTankIndex = 0;
    bool isFirstSlotUnlock = false;
    bool isSecondSlotUnlock = false;
    float remainDoubleTime = 0.0f;
    float remainTripleTime = 0.0f;
    std::int32_t adViewCount = 0;
    std::int32_t adCycleIndex = 0;
    std::int32_t specialModeClearCount = 0;
    std::int32_t stageRewardCycleIndex = 0;
    std::int32_t specialModeRewardCycleIndex = 0;
    std::optional<std::vector<bool>> isAdViewRewardGet;
    std::optional<std::vector<bool>> isStageRewardGet;
    std::optional<std::vector<bool>> isSpecialModeRewardGet;
    std::optional<std::vector<bool>> isBPAdViewRewardGet;
    std::optional<std::vector<bool>> isBPStageRewardGet;
    std::optional<std::vector<bool>> isBPSpecialModeRewardGet;
    std::int32_t firstGameOverStageIndex = 0;
    std::optional<IntListImage> talentLevelList;
    std::int32_t rouletteCount = 0;
    std::int32_t rouletteCountWithGem = 0;
    std::int32_t techUpgradedGearLevel = 0;
    std::int32_t techUpgradedGemLevel = 0;

    static constexpr std::size_t kMemberCount = 31;
    // present[i]: member i of Members() was in the stored record. The writer ignores it.
    std::array<bool, kMemberCount> present{};

    bool operator==(const SaveImage&) const = default;
};

// One serialized member: its stored name (the format keys on it) and where it lives.
struct SaveMember {
    using Field = std::variant<std::int32_t SaveImage::*, bool SaveImage::*, float SaveImage::*,
                               std::optional<std::vector<std::int32_t>> SaveImage::*,
                               std::optional<std::vector<bool>> SaveImage::*, std::optional<GoldImage> SaveImage::*,
                               std::optional<IntListImage> SaveImage::*>;
    std::string_view name;
    Field field;
};

// The members in declaration order, which is also the stored order.
const std::array<SaveMember, SaveImage::kMemberCount>& SaveMembers();

}  // namespace qs::nrbf
