/*
 * Reads the card-picking option and applies it: Parse yields a policy or an error text, and Choose
 * turns an offer into a card index, changing nothing but the policy's own random generator.
 */
#include "app/autoplay/AbilityChoicePolicy.h"

#include <algorithm>

#include "core/EnumNames.h"

namespace qs::app {

AbilityChoicePolicy::AbilityChoicePolicy(Kind k, std::vector<UserConfig::AbilityType> w)
    : kind(k), wanted(std::move(w)) {}

std::optional<AbilityChoicePolicy> AbilityChoicePolicy::Parse(std::string_view text, std::string& error) {
    if (text == "first") return AbilityChoicePolicy(Kind::First);
    if (text == "random") return AbilityChoicePolicy(Kind::Random);
    if (text == "greedy") return AbilityChoicePolicy(Kind::Greedy);
    std::vector<UserConfig::AbilityType> names;
    std::size_t start = 0;
    // Runs once more when `start` equals the size, so a trailing comma or an empty text yields an
    // empty name that is looked up too. After the last name `start` is size + 1.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view name = text.substr(start, comma - start);
        const std::optional<UserConfig::AbilityType> type = AbilityTypeFromName(name);
        if (!type) {
            error = "--autoplay-abilities: '" + std::string(name) +
                    "' is not an ability name (first, random, greedy, or names such as MultiShot,Shuriken)";
            return std::nullopt;
        }
        names.push_back(*type);
        start = comma + 1;
    }
    return AbilityChoicePolicy(Kind::List, std::move(names));
}

int AbilityChoicePolicy::Choose(std::span<const UserConfig::AbilityType> cards, const UserConfig* config,
                                const AbilitySituation& now) {
    const int count = static_cast<int>(cards.size());
    if (count == 0) return 0;
    if (kind == Kind::First) return 0;
    if (kind == Kind::Greedy) {
        if (!config) return 0;
        int best = 0;
        float bestValue = AbilityValue(*config, now, cards[0]);
        for (int i = 1; i < count; ++i) {
            const float value = AbilityValue(*config, now, cards[static_cast<std::size_t>(i)]);
            // Strictly greater, so the earliest card wins a tie.
            if (value > bestValue) {
                best = i;
                bestValue = value;
            }
        }
        return best;
    }
    if (kind == Kind::List) {
        // Preference order beats card order: with MultiShot,Shuriken wanted and Shuriken,MultiShot
        // offered, the result is 1.
        for (const UserConfig::AbilityType w : wanted) {
            const auto it = std::find(cards.begin(), cards.end(), w);
            if (it != cards.end()) return static_cast<int>(it - cards.begin());
        }
    }
    // Random comes straight here, List after a fruitless search. An empty offer has already
    // returned, so there is a card to draw.
    return random.Range(0, count);
}

}  // namespace qs::app
