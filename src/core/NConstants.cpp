#include "core/NConstants.h"

#include <algorithm>

namespace qs {
namespace {

int Price(int n, int step, int maxCost) {
    // A counter below 0 can only come from a damaged record: price it like the first draw
    // rather than as a negative price. In 64 bits so a huge counter cannot wrap either.
    if (n <= 0) return 1;
    return static_cast<int>(std::min<long long>(static_cast<long long>(n) * step, maxCost));
}

}  // namespace

int NConstants::GetTechnologyRequiredGearCount(int n) {
    return Price(n, technologyUpgradeIncreaseCost, technologyUpgradeMaxCost);
}

int NConstants::GetTechnologyRequiredGemCount(int n) {
    return Price(n, technologyUpgradeGemIncreaseCost, technologyUpgradeGemMaxCost);
}

}  // namespace qs
