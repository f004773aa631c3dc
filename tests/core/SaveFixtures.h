/*
 * Builds the starting values of a new player as a save image for tests to use or alter. It is
 * returned by value, so a change made by one caller does not reach another.
 */
#pragma once

#include "core/nrbf/SaveImage.h"

namespace qs::test {

// The record a brand-new player gets, as the serialized image.
inline nrbf::SaveImage NewRecordImage() {
    nrbf::SaveImage s;
    s.gold = 100;
    s.unlimitGold = nrbf::GoldImage{100.0f, 0};
    s.gem = 100;
    s.gear = 10;
    s.currentStage = 3;
    s.upgradeLevel = std::vector<std::int32_t>{1, 1, 1};
    s.isTankUnlocked = std::vector<bool>(13, false);
    // The list must be assigned before it is dereferenced here; 13 entries give indices 0 to 12.
    for (int i : {0, 8, 11, 12}) (*s.isTankUnlocked)[i] = true;
    s.firstSubTankIndex = -1;
    s.secondSubTankIndex = -1;
    for (auto* a : {&s.isAdViewRewardGet, &s.isStageRewardGet, &s.isSpecialModeRewardGet, &s.isBPAdViewRewardGet,
                    &s.isBPStageRewardGet, &s.isBPSpecialModeRewardGet})
        *a = std::vector<bool>(5, false);
    s.talentLevelList = nrbf::IntListImage{std::vector<std::int32_t>(12, 0)};
    s.present.fill(true);
    return s;
}

}  // namespace qs::test
