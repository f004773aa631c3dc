#pragma once

#include <array>

#include "core/UserConfig.h"

namespace qs::app {

// What an ability card is worth to the tank at this moment, as the built-in player's greedy pick
// reads it: the estimated relative gain in damage output (0.3 = 30 % more) for attack cards, and
// for survival cards the share of the hit points they are expected to keep, weighted by how hurt
// the tank is. Read from the loaded ability values, so a tuned card is valued as it now plays.
struct AbilitySituation {
    float hpFraction = 1.0f;  // current / maximum hit points
    int wave = 1;             // the wave about to start
    std::array<bool, static_cast<int>(UserConfig::AbilityType::Count)> picked{};  // chosen so far in this battle
};

float AbilityValue(const UserConfig& config, const AbilitySituation& now, UserConfig::AbilityType card);

}  // namespace qs::app
