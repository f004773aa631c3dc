#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/EnumNames.h"

namespace qs {
namespace {

using Ability = UserConfig::AbilityType;
using Tank = UserConfig::TankType;

// Every number names one distinct name that reads back as the same number; Count and values
// outside the tables name nothing and read back as nothing.
TEST(EnumNames, EveryValueRoundTripsAndGapsNameNothing) {
    std::set<std::string> seen;
    for (int i = 0; i <= UserConfig::kLastUniqueAbility; ++i) {
        const auto type = static_cast<Ability>(i);
        const std::string name(AbilityTypeName(type));
        if (type == Ability::Count) {
            EXPECT_EQ(name, "");
            continue;
        }
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(name).second) << name;
        EXPECT_EQ(AbilityTypeFromName(name), type);
    }
    for (int i = 0; i <= static_cast<int>(Tank::Frost); ++i) {
        const std::string name(TankTypeName(static_cast<Tank>(i)));
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(TankTypeFromName(name), static_cast<Tank>(i));
    }
    EXPECT_EQ(AbilityTypeName(static_cast<Ability>(38)), "");
    EXPECT_EQ(AbilityTypeName(static_cast<Ability>(-1)), "");
    EXPECT_EQ(TankTypeName(static_cast<Tank>(13)), "");
    EXPECT_EQ(AbilityTypeName(Ability::ElectrickShock), "ElectrickShock");
    EXPECT_EQ(TankTypeName(Tank::MammothMk2), "MammothMk2");
    EXPECT_EQ(AbilityTypeFromName("multishot"), std::nullopt);
    EXPECT_EQ(AbilityTypeFromName(""), std::nullopt);
    EXPECT_EQ(TankTypeFromName("Destroyer "), std::nullopt);
}

}  // namespace
}  // namespace qs
