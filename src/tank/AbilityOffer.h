#pragma once

#include <array>
#include <vector>

#include "core/UserConfig.h"

namespace engine {
class Random;
}

namespace qs {

// The rules of the ability offer before a wave: which common abilities may be offered and the
// draw of the cards. The choice panel shows the result; this holds no state.
class AbilityOffer {
public:
    using AbilityType = UserConfig::AbilityType;
    static constexpr int kCardCount = 3;
    static constexpr int kCommonCount = 27;

    struct Request {
        const std::array<bool, kCommonCount>* chosen = nullptr;  // the tank's flags; null = none chosen
        int stageIndex = 1;
        int waveIndex = 1;          // the wave about to start (11: the extra gold wave)
        int selectedTankIndex = 0;  // TankType of the main tank
    };

    // Every common ability that may be offered, in value order: not chosen yet, its unlock row
    // reached (row i needs a stage above abilityUnlockStage[i]), no shields or mines for the first
    // tank type on stage 1, no Heal up to wave 4.
    static void Candidates(const Request& request, std::vector<AbilityType>& out);

    // Draws the cards: each a uniformly random remaining candidate, so the cards always differ.
    // Returns how many cards were filled: 3, or fewer when fewer candidates remain (the panel shows
    // only those). With no candidate at all Heal is offered alone, so an offer never comes up empty.
    static int Draw(const Request& request, engine::Random& random, std::array<AbilityType, kCardCount>& cards,
                    std::vector<AbilityType>& scratch);
};

}  // namespace qs
