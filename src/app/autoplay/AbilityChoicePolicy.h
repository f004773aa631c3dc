#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/AbilityValue.h"
#include "core/UserConfig.h"
#include "engine/runtime/Random.h"

namespace qs::app {

// How the built-in player picks a card at an ability choice (--autoplay-abilities): the first
// card (the default: the offer's order is already random), a random card, the card worth most to
// the tank at that moment (greedy, see AbilityValue), or the first name of a list that is on
// offer (a random card when none is). Its random numbers are its own, so a
// policy changes what the player picks, never the game's own draws.
class AbilityChoicePolicy {
public:
    enum class Kind { First, Random, Greedy, List };

    // "first", "random", "greedy" or "NAME,NAME,…" (AbilityType names); nullopt and `error` otherwise.
    static std::optional<AbilityChoicePolicy> Parse(std::string_view text, std::string& error);

    AbilityChoicePolicy() = default;
    explicit AbilityChoicePolicy(Kind kind, std::vector<UserConfig::AbilityType> wanted = {});

    void SetSeed(std::uint64_t seed) { random.SetSeed(seed); }
    // Index of the card to press (0 for an empty offer). Greedy weighs the cards with `config`
    // in `now`; without a config it takes the first card.
    int Choose(std::span<const UserConfig::AbilityType> cards, const UserConfig* config = nullptr,
               const AbilitySituation& now = {});

    Kind kind = Kind::First;
    std::vector<UserConfig::AbilityType> wanted;  // for List, in order of preference

private:
    engine::Random random{0x5eed};
};

}  // namespace qs::app
