/*
 * Translates two enumerations to and from text through constant tables in which a name's position
 * is its enumeration number. One pair of templates does the work for both: NameOf indexes the
 * table after a range check, and FromName searches it from the start. The public functions only
 * pick the table.
 */
#include "core/EnumNames.h"

#include <array>

namespace qs {
namespace {

// Indexed by the enumerations' numbers; "" marks AbilityType::Count, which names no ability.
constexpr std::array<std::string_view, 38> kAbilityNames{
    "MultiShot",
    "DoubleShot",
    "SideShot",
    "BackShot",
    "Furry",
    "PiercingShot",
    "AttackUp",
    "Critical",
    "AttackSpeedUp",
    "Heal",
    "SpeedUp",
    "BigSizeBullet",
    "Mine",
    "MinigunDrone",
    "RadiationBulletDrone",
    "Shield",
    "LightningShield",
    "Shuriken",
    "RevolveShuriken",
    "BouncingShuriken",
    "GuardianTurret",
    "EscapeSystem",
    "Frenzy",
    "Rampage",
    "FlameNova",
    "Icicle",
    "ThunderStorm",
    "",
    "SwarmMissile",
    "ElectrickShock",
    "PlasmaBomb",
    "PhotolyticLaser",
    "ScavengerDrone",
    "ShockWave",
    "Bombard",
    "EnergyCannon",
    "Blaze",
    "PathOfFrost",
};

// Order matters: "Tesla" stands at position 6, so it names the tank numbered 6. Inserting a name
// in the middle would rename every tank after it.
constexpr std::array<std::string_view, 13> kTankNames{
    "Destroyer", "DestroyerMk2",  "Gatling", "GatlingMk2", "Mammoth",   "MammothMk2", "Tesla",
    "Plasma",    "PhotonCruiser", "Sonic",   "BattleShip", "BlazeTank", "Frost",
};

template <typename Enum, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, Enum value) {
    // Compared as a signed int so that a negative number is caught before it becomes an index.
    const int i = static_cast<int>(value);
    return i >= 0 && i < static_cast<int>(N) ? names[static_cast<std::size_t>(i)] : std::string_view{};
}

template <typename Enum, std::size_t N>
std::optional<Enum> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
    // Without this, empty text would match the blank slot 27 of the ability table and come back as
    // a valid ability.
    if (name.empty()) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<Enum>(i);
    return std::nullopt;
}

}  // namespace

std::string_view AbilityTypeName(UserConfig::AbilityType type) { return NameOf(kAbilityNames, type); }
std::string_view TankTypeName(UserConfig::TankType type) { return NameOf(kTankNames, type); }

std::optional<UserConfig::AbilityType> AbilityTypeFromName(std::string_view name) {
    return FromName<UserConfig::AbilityType>(kAbilityNames, name);
}
std::optional<UserConfig::TankType> TankTypeFromName(std::string_view name) {
    return FromName<UserConfig::TankType>(kTankNames, name);
}

}  // namespace qs
