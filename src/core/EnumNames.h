#pragma once

#include <optional>
#include <string_view>

#include "core/UserConfig.h"

namespace qs {

// The enumerations' own names as text, for reports, tools and the command line ("MultiShot",
// "DestroyerMk2"). An out-of-range value (a damaged number, AbilityType::Count) gives "".
std::string_view AbilityTypeName(UserConfig::AbilityType type);
std::string_view TankTypeName(UserConfig::TankType type);
// Exact, case-sensitive names; nullopt for anything else.
std::optional<UserConfig::AbilityType> AbilityTypeFromName(std::string_view name);
std::optional<UserConfig::TankType> TankTypeFromName(std::string_view name);

}  // namespace qs
