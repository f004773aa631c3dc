/*
 * Filters the common abilities down to those a request allows, then draws up to three different
 * cards from them. Draw has Candidates refill the caller's scratch list, which shrinks with each
 * pick.
 */
#include "tank/AbilityOffer.h"

#include <algorithm>

#include "core/NConstants.h"
#include "engine/runtime/Random.h"

namespace qs {

void AbilityOffer::Candidates(const Request& request, std::vector<AbilityType>& out) {
    out.clear();
    for (int i = 0; i < kCommonCount; ++i)
        if (!request.chosen || !(*request.chosen)[static_cast<std::size_t>(i)])
            out.push_back(static_cast<AbilityType>(i));

    auto remove = [&out](AbilityType type) { out.erase(std::remove(out.begin(), out.end(), type), out.end()); };
    for (std::size_t row = 0; row < NConstants::abilityUnlockStage.size(); ++row) {
        // A row with unlock stage 3 is still removed on stage 3 and stays in from stage 4.
        if (NConstants::abilityUnlockStage[row] < request.stageIndex) continue;
        for (AbilityType type : NConstants::stageUnlockAbility[row]) remove(type);
    }
    if (request.selectedTankIndex == static_cast<int>(UserConfig::TankType::Destroyer) && request.stageIndex == 1) {
        remove(AbilityType::Shield);
        remove(AbilityType::LightningShield);
        remove(AbilityType::Mine);
    }
    if (request.waveIndex <= 4) remove(AbilityType::Heal);
}

int AbilityOffer::Draw(const Request& request, engine::Random& random, std::array<AbilityType, kCardCount>& cards,
                       std::vector<AbilityType>& scratch) {
    Candidates(request, scratch);
    int filled = 0;
    for (; filled < kCardCount && !scratch.empty(); ++filled) {
        // The upper bound must be exclusive, because the result is used directly as an index.
        const int pick = random.Range(0, static_cast<int>(scratch.size()));
        cards[static_cast<std::size_t>(filled)] = scratch[static_cast<std::size_t>(pick)];
        scratch.erase(scratch.begin() + pick);
    }
    // Slots past the returned count are not written, so callers must not read them.
    if (filled == 0) {
        cards[0] = AbilityType::Heal;
        filled = 1;
    }
    return filled;
}

}  // namespace qs
