/*
 * Loads the balance numbers from two XML resources into a UserConfig and computes prices, damage,
 * health, speed and gold from them. The loaders walk tables that tie an XML path to a member and a
 * conversion, and stop at the first error, leaving the values read before it in place. The getters
 * work from the tank numbers, so GetTankConfig has to run before their results reflect the XML.
 * Prices, cube damage and cube health follow recurrences whose results are cached in the object
 * under a key made of their parameters. Const getters fill those caches without a lock, so two
 * threads must not call them at once.
 */
#include "core/UserConfig.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <string>

#include "core/ConfigXmlReader.h"
#include "core/UserData.h"
#include "core/Utility.h"
#include "engine/io/Resources.h"

namespace qs {
namespace {

// Not owned: SetInstance stores the caller's pointer, and Instance returns null until then. The
// owner has to replace or clear it before destroying the object.
UserConfig* g_instance = nullptr;

// Longest run of consecutive levels or stages kept; beyond it results are computed (with the
// same recurrence) without being stored, so a wild argument cannot exhaust memory.
constexpr size_t kMaxCached = 1u << 16;
// The price of level n is stored at position n, so the highest level needs a position below the
// limit.
static_assert(static_cast<size_t>(UserConfig::kMaxUpgradeLevel) < kMaxCached, "every level's price is kept");

// Integer division truncating toward zero, 0 for a divisor of 0, and no overflow trap.
int Div(int a, int b) {
    // A divisor of 0 in the balance numbers thus switches off the bonus that depends on it.
    if (b == 0) return 0;
    // INT_MIN / −1 does not fit an int; in 64 bits it is 2147483648, which the clamp turns into
    // INT_MAX.
    const long long q = static_cast<long long>(a) / b;
    return static_cast<int>(std::clamp<long long>(q, INT_MIN, INT_MAX));
}

// Levels count from 1, so level 1 adds nothing to a base value. The subtraction runs in 64 bits so
// that INT_MIN cannot wrap to a large positive level.
int Minus1(int level) { return static_cast<int>(std::max<long long>(static_cast<long long>(level) - 1, INT_MIN)); }

// Builds a cache key from the bit patterns of the floats, which makes the comparison exact. A NaN
// parameter equals itself this way and does not rebuild the cache at every call.
std::array<std::uint32_t, 4> Key(float a, float b, float c, int d) {
    return {std::bit_cast<std::uint32_t>(a), std::bit_cast<std::uint32_t>(b), std::bit_cast<std::uint32_t>(c),
            static_cast<std::uint32_t>(d)};
}

// The price numbers of one upgrade type: the starting price, the share added on top at each level
// divisible by mod, that interval, and the factor on the square-root step.
struct CostParams {
    float costDefault;
    float per;
    int mod;
    float mgn;
};

// One level of the upgrade-cost recurrence: the price of `level` from the price of level − 1.
UnlimitInt NextLevelCost(const UnlimitInt& previous, int level, const CostParams& p) {
    // The step grows with the square root of the level and is rounded to tens. Example with mgn
    // 20, mod 10 and per 0.1, for level 10 after a price of 500: √10 × 20 is about 63.2, so the
    // step is 60; level 10 is divisible by 10, so 500 becomes 550; the new price is 610.
    const float step = Utility::RoundToEven(std::sqrt(static_cast<float>(level)) * p.mgn * 0.1f) * 10.0f;
    UnlimitInt prev = previous;
    // The test for 0 has to come first, since a remainder by zero is undefined; a mod of 0 means
    // no extra share at any level.
    if (p.mod != 0 && level % p.mod == 0) prev = prev + prev * p.per;
    return UnlimitInt::Round(UnlimitInt(step, 0) + prev);
}

// How a number from the XML reaches its member. Percent multiplies by 0.01, so 25 is stored as
// 0.25; IntAsFloat reads an integer but stores it in a float member; Float and Int are stored as
// read.
enum class Kind { Float, Percent, Int, IntAsFloat };

// Ties one XML path to one member. Kind::Int uses i and the other kinds use f, with the unused
// pointer null, so the kind and the filled pointer have to agree or ReadField would go through a
// null member pointer.
struct TankField {
    const char* path;
    Kind kind;
    float UserConfig::*f;
    int UserConfig::*i;
};

constexpr float kPercent = 0.01f;

// Each macro fixes the kind together with the pointer that goes with it, so naming a float member
// in QS_I, or an int member in the others, does not compile.
#define QS_F(path, member) {path, Kind::Float, &UserConfig::member, nullptr}
#define QS_P(path, member) {path, Kind::Percent, &UserConfig::member, nullptr}
#define QS_I(path, member) {path, Kind::Int, nullptr, &UserConfig::member}
#define QS_IF(path, member) {path, Kind::IntAsFloat, &UserConfig::member, nullptr}

// Read from top to bottom, so when several values are bad the error names the first one in this
// order.
const TankField kTankFields[] = {
    QS_F("tank_stat/tank_dmg", defaultDamage),
    QS_F("tank_stat/tank_as", attackSpeed),
    QS_F("tank_stat/tank_ms", moveSpeed),
    QS_F("tank_stat/tank_hp", defaultHp),
    QS_F("tank_stat/tank_gold", defaultGoldMultiply),
    QS_F("upgrade_attack/upgrade_tank_dmg", upgrade_tank_dmg),
    QS_F("upgrade_attack_cost/dmg_cost_default", dmg_cost_default),
    QS_P("upgrade_attack_cost/dmg_cost_per", dmg_cost_per),
    QS_I("upgrade_attack_cost/dmg_cost_mod", dmg_cost_mod),
    QS_IF("upgrade_attack_cost/dmg_cost_mgn", dmg_cost_mgn),
    QS_F("upgrade_hp/upgrade_tank_hp", upgrade_tank_hp),
    QS_F("upgrade_hp_cost/hp_cost_default", hp_cost_default),
    QS_P("upgrade_hp_cost/hp_cost_per", hp_cost_per),
    QS_I("upgrade_hp_cost/hp_cost_mod", hp_cost_mod),
    QS_IF("upgrade_hp_cost/hp_cost_mgn", hp_cost_mgn),
    QS_F("upgrade_gold/upgrade_tank_gold", upgrade_tank_gold),
    QS_F("upgrade_gold_cost/gold_cost_default", gold_cost_default),
    QS_P("upgrade_gold_cost/gold_cost_per", gold_cost_per),
    QS_I("upgrade_gold_cost/gold_cost_mod", gold_cost_mod),
    QS_IF("upgrade_gold_cost/gold_cost_mgn", gold_cost_mgn),
    QS_I("rest_gold/rest_gold_amount", offlineGoldCubeCount),
    QS_F("rest_gold/rest_gold_mgn", offlineGoldMgn),
    QS_F("cube_stat/cube_dmg", cubeDefaultDamage),
    QS_F("cube_stat/cube_hp", cubeDefaultHp),
    QS_F("cube_stat/cube_gold", cubeDefaultGold),
    QS_F("cube_stat/cube_ms_a", cubeDefaultMoveSpeedTier1),
    QS_F("cube_stat/cube_ms_b", cubeDefaultMoveSpeedTier2),
    QS_I("cube_damage/cube_dmg_mod", cubeDmgMod),
    QS_P("cube_damage/cube_dmg_per", cubeDmgPer),
    QS_F("cube_damage/cube_dmg_mgn", cubeDmgMgn),
    QS_I("cube_healthpoint/cube_hp_mod", cubeHpMod),
    QS_P("cube_healthpoint/cube_hp_per_w", cubeHpPerWave),
    QS_P("cube_healthpoint/cube_hp_per_s", cubeHpPerStage),
    QS_F("cube_healthpoint/cube_hp_mgn", cubeHpMgn),
    QS_I("cube_goldget/cube_gold_mod", cubeGoldMod),
    QS_P("cube_goldget/cube_gold_per", cubeGoldPer),
    QS_F("cube_movespeed/cube_ms_c", cubeMoveSpeedUpToWave),
    QS_I("cube_goldtotal/total_gold_mod", totalGoldMod),
    QS_P("cube_goldtotal/total_gold_per", totalGoldPer),
};

// Read after the numbered wave_pop_ counts, which GetTankConfig fills in a loop of its own.
const TankField kTankFieldsAfterWaves[] = {
    QS_I("stagewave/wave_mod", cubeCountToWaveMod),
    QS_F("boss_stat/boss_dmg_mgn_a", bossDmgMgnA),
    QS_F("boss_stat/boss_dmg_mgn_b", bossDmgMgnB),
    QS_F("boss_stat/boss_ms_a", bossMoveSpeedA),
    QS_F("boss_stat/boss_ms_c", bossMoveSpeedC),
    QS_F("boss_stat/boss_ms_s", bossMoveSpeedS),
    QS_F("boss_stat/boss_hp_mgn_a", bossHpMgnA),
    QS_F("boss_stat/boss_hp_mgn_b", bossHpMgnB),
    QS_F("boss_stat/boss_hp_mgn_c", bossHpMgnC),
};

// One child value of an ability element of the skill XML.
struct SkillField {
    // Names are compared exactly, including case: "Fire_storm" has a child "Speed", while "turret"
    // has "speed".
    const char* element;
    const char* child;
    Kind kind;
    float UserConfig::*f;
    int UserConfig::*i;
};

#define QS_SF(el, child, member) {el, child, Kind::Float, &UserConfig::member, nullptr}
#define QS_SP(el, child, member) {el, child, Kind::Percent, &UserConfig::member, nullptr}
#define QS_SI(el, child, member) {el, child, Kind::Int, nullptr, &UserConfig::member}

// In element order of the schema; within an element, children in the order they are read.
// shot_big is handled on its own (it fills two arrays).
const SkillField kSkillFields[] = {
    QS_SP("shot_multi", "damage", multishotDamagePer),
    QS_SP("shot_double", "damage", doubleshotDamagePer),
    QS_SP("shot_side", "damage", sideShotDamagePer),
    QS_SP("shot_back", "damage", backShotDamagePer),
    QS_SP("shot_fragments", "damage", furryDamagePer),
    QS_SI("shot_piercing", "count", piercingCount),
    QS_SP("shot_piercing", "damage", piercingDamagePer),
    QS_SP("increase_attack", "ratio", attackUpPer),
    QS_SP("critical", "per", criticalPer),
    QS_SP("critical", "ratio", criticalMultiply),
    QS_SP("speed_attack", "speed", attackSpeedUpPer),
    QS_SP("heal", "ratio", healPer),
    QS_SP("speed_move", "speed", speedUpPer),
    QS_SI("mine", "per", mineRequiredAttackCount),
    QS_SP("mine", "damage", mineDamageMultiply),
    QS_SF("drone_gun", "speed", minigunDroneAttackSpeed),
    QS_SP("drone_gun", "damage", minigunDroneDamageMultiply),
    QS_SF("drone_shot", "speed", radiationDroneAttackSpeed),
    QS_SP("drone_shot", "damage", radiationDroneDamageMultiply),
    QS_SF("shield_a", "sec", shieldRegenTime),
    QS_SF("shield_b", "sec", lightningShieldRegenTime),
    QS_SF("shield_b", "sturn", lightningShieldStunTime),
    QS_SP("shuriken", "damage", shurikenDamageMultiply),
    QS_SI("shuriken", "per", shurikenRequiredAttackCount),
    QS_SP("spin_shuriken", "damage", revolveShurikenDamageMultiply),
    QS_SP("chasing_shuriken", "damage", bouncingShurikenDamageMultiply),
    QS_SI("chasing_shuriken", "target", bouncingShurikenBouncingCount),
    QS_SI("chasing_shuriken", "per", bouncingShurikenRequiredAttackCount),
    QS_SF("turret", "speed", guardianTurretAttackSpeed),
    QS_SP("turret", "damage", guardianTurretDamageMultiply),
    QS_SF("turret", "range", guardianTurretAttackRange),
    QS_SF("turret", "sec", guardianTurretLifeTime),
    QS_SI("turret", "per", guardianTurretRequiredAttackCount),
    QS_SP("escape", "ratio", escapeSystemSpeedUpPer),
    QS_SF("escape", "sec", escapeSystemDuration),
    QS_SP("frenzy", "ratio", frenzyAttackSpeedUpPer),
    QS_SF("frenzy", "sec", frenzyDuration),
    QS_SP("rampage", "ratio", rampageAttackUpPer),
    QS_SF("rampage", "sec", rampageDuration),
    QS_SP("Fire_storm", "damage", fireStormDamageMultiply),
    QS_SI("Fire_storm", "per", fireStormRequiredAttackCount),
    QS_SP("Fire_storm", "damage_blaze", fireStormBurningDamageMultiply),
    QS_SF("Fire_storm", "sec", fireStormBurningDuration),
    QS_SF("Fire_storm", "Speed", fireStormBurningTick),
    QS_SP("Icicle", "damage", icicleDamageMultiply),
    QS_SI("Icicle", "per", icicleRequiredAttackCount),
    QS_SF("Icicle", "sec", icicleDuration),
    QS_SP("Thunder_strike", "damage", thunderStormDamageMultiply),
    QS_SI("Thunder_strike", "per", thunderStormRequiredAttackCount),
    QS_SF("Thunder_strike", "sturn", thunderStormStunTime),
    QS_SP("missile_swarm", "damage", swarmMissileDamageMultiply),
    QS_SI("missile_swarm", "per", swarmMissileRequiredAttackCount),
    QS_SP("shot_shock", "damage", teslaDamageMultiply),
    QS_SF("shot_shock", "speed", teslaAttackCoolTime),
    QS_SP("shot_plasma", "damage", plasmaDamageMultiply),
    QS_SI("shot_plasma", "per", plasmaRequiredAttackCount),
    QS_SI("shot_plasma", "bomblet_unit", plasmaSeperateCount),
    QS_SP("shot_plasma", "bomblet_damage", plasmaSeperateDamageMultiply),
    QS_SP("shot_laser", "damage", laserDamageMultiply),
    QS_SF("shot_laser", "speed", laserAttackCoolTime),
    QS_SI("shot_laser", "per", laserRequiredAttackCount),
    QS_SF("shot_laser", "sec", laserDuration),
    QS_SI("drone_carrier", "drone_unit", scavengerDroneCount),
    QS_SP("drone_carrier", "damage", scavengerDroneDamageMultiply),
    QS_SF("drone_carrier", "speed", scavengerDroneAttackCoolTime),
    QS_SI("drone_carrier", "magazine", scavengerDroneMagazine),
    QS_SP("Shock_Wave", "cube_speed", shockWaveCubeSlowPer),
    QS_SF("Shock_Wave", "sec", shockWaveCubeSlowDuration),
    QS_SP("Bombard", "damage", bombardDamageMultiply),
    QS_SF("Bombard", "Speed", bombardAttackCoolTime),
    QS_SP("Shot_energyCannon", "damage", energyCannonDamageMultiply),
    QS_SI("Shot_energyCannon", "magazine", energyCannonCount),
    QS_SI("Shot_energyCannon", "per", energyCannonRequiredAttackCount),
    QS_SP("Path_of_blaze", "damage_blaze", blazeBurningDamageMultiply),
    QS_SF("Path_of_blaze", "sec", blazeBurningDuration),
    QS_SF("Path_of_blaze", "Speed", blazeBurningTick),
    QS_SF("Path_of_blaze", "sec_floor", blazeDuration),
    QS_SP("Path_of_frost", "cube_speed", pathOfFrostSlowPer),
    QS_SF("Path_of_frost", "sec", pathOfFrostSlotDuration),
    QS_SF("Path_of_frost", "sec_floor", pathOfFrostDuration),
};

#undef QS_F
#undef QS_P
#undef QS_I
#undef QS_IF
#undef QS_SF
#undef QS_SP
#undef QS_SI

// Reads one value below base and stores it as its kind asks. On failure it returns false and the
// caller takes the message from the reader. Percent and IntAsFloat go through a local variable, so
// their member changes only after a successful read.
bool ReadField(ConfigXmlReader& reader, UserConfig& config, pugi::xml_node base, std::string_view basePath,
               std::string_view path, Kind kind, float UserConfig::*f, int UserConfig::*i) {
    switch (kind) {
        case Kind::Float:
            return reader.ReadFloat(base, basePath, path, config.*f);
        case Kind::Percent: {
            float v = 0;
            if (!reader.ReadFloat(base, basePath, path, v)) return false;
            config.*f = v * kPercent;
            return true;
        }
        case Kind::Int:
            return reader.ReadInt(base, basePath, path, config.*i);
        case Kind::IntAsFloat: {
            int v = 0;
            if (!reader.ReadInt(base, basePath, path, v)) return false;
            config.*f = static_cast<float>(v);
            return true;
        }
    }
    return false;
}

UserConfig::LoadResult Fail(const std::string& message) { return {false, message}; }

// The text of a shipped resource, or false with a message that names it.
bool ReadResource(const std::string& name, std::string& text, std::string& error) {
    engine::TextResource resource = engine::Resources::LoadText(name);
    if (!resource.ok) {
        error = name + ": " + resource.error;
        return false;
    }
    text = std::move(resource.text);
    return true;
}

}  // namespace

UserConfig* UserConfig::Instance() { return g_instance; }

void UserConfig::SetInstance(UserConfig* config) { g_instance = config; }

// Fetches the shipped text and hands it to the overload that parses and checks it. If the resource
// cannot be read, it returns before any member is touched.
UserConfig::LoadResult UserConfig::GetTankConfig() {
    std::string text, error;
    if (!ReadResource(kTankResource, text, error)) return Fail(error);
    return GetTankConfig(text, kTankResource);
}

UserConfig::LoadResult UserConfig::GetTankSkillConfig() {
    std::string text, error;
    if (!ReadResource(kSkillResource, text, error)) return Fail(error);
    return GetTankSkillConfig(text, kSkillResource);
}

UserConfig::LoadResult UserConfig::GetTankConfig(std::string_view xmlText, std::string_view resourceName) {
    ConfigXmlReader reader(resourceName);
    if (!reader.Parse(xmlText)) return Fail(reader.Error());
    const pugi::xml_node root = reader.Root();
    // Checked before the fields, so a wrong document is reported as such rather than by the first
    // path it lacks.
    if (std::string_view(root.name()) != "vantor") {
        return Fail(std::string(resourceName) + ": the root element is \"" + root.name() + "\", expected \"vantor\"");
    }
    const std::string_view rootPath = "vantor";
    for (const TankField& field : kTankFields) {
        if (!ReadField(reader, *this, root, rootPath, field.path, field.kind, field.f, field.i)) {
            return Fail(reader.Error());
        }
    }
    // The element numbers start at 1 and the array at 0: wave_pop_1 fills entry 0. The array's
    // size decides how many elements are read.
    for (size_t w = 0; w < cubeCountToWave.size(); ++w) {
        const std::string path = "stagewave/wave_pop_" + std::to_string(w + 1);
        if (!reader.ReadInt(root, rootPath, path, cubeCountToWave[w])) return Fail(reader.Error());
    }
    for (const TankField& field : kTankFieldsAfterWaves) {
        if (!ReadField(reader, *this, root, rootPath, field.path, field.kind, field.f, field.i)) {
            return Fail(reader.Error());
        }
    }
    for (size_t t = 0; t < technologyMaxLevel.size(); ++t) {
        const std::string prefix = "research/Research" + std::to_string(t);
        if (!reader.ReadInt(root, rootPath, prefix + "_max", technologyMaxLevel[t])) return Fail(reader.Error());
        // Cleared first, so that loading again with a talent now limited to level 1 does not keep
        // the effect value of the earlier load.
        technologyUpgradeValue[t] = 0.0f;
        // A talent that cannot be raised past level 1 has no effect value (the element may be absent).
        if (technologyMaxLevel[t] > 1 &&
            !reader.ReadFloat(root, rootPath, prefix + "_upgrade", technologyUpgradeValue[t])) {
            return Fail(reader.Error());
        }
    }
    const char* difficulties[] = {"easy", "normal", "hard"};
    for (const char* suffix : {"stage", "skill", "reward"}) {
        // The second letter tells the suffixes apart: 't' in "stage", 'k' in "skill", and 'e' in
        // "reward" as the remaining case. A further suffix would fall into the reward array unless
        // it gets a test of its own.
        std::array<int, 3>& target = suffix[1] == 't'   ? challengeModeStageOffset
                                     : suffix[1] == 'k' ? challengeModeSkillCount
                                                        : challengeModeReward;
        for (size_t d = 0; d < 3; ++d) {
            const std::string path = std::string("challenge_mod/Difficult_") + difficulties[d] + "_" + suffix;
            if (!reader.ReadInt(root, rootPath, path, target[d])) return Fail(reader.Error());
        }
    }
    // Prices are worked out when first asked for and kept: the recurrence up to the capped
    // highest level takes about a millisecond a series, so the lobby never waits long, and a
    // start-up does not pay for levels no record holds (it did, 180,000 steps at every launch).
    return {};
}

UserConfig::LoadResult UserConfig::GetTankSkillConfig(std::string_view xmlText, std::string_view resourceName) {
    ConfigXmlReader reader(resourceName);
    if (!reader.Parse(xmlText)) return Fail(reader.Error());
    const pugi::xml_node root = reader.Root();
    const std::string rootPath = root.name();
    // Walks the document's elements rather than the table, so an ability without an element keeps
    // the values it had, and an element that no row names is passed over. Unlike in GetTankConfig,
    // the root's name is used for paths but not checked.
    for (pugi::xml_node element : root.children()) {
        if (element.type() != pugi::node_element) continue;
        const std::string_view name = element.name();
        const std::string elementPath = rootPath + "/" + std::string(name);
        if (name == "shot_big") {
            float size = 0;
            if (!reader.ReadFloat(element, elementPath, "size", size)) return Fail(reader.Error());
            // Entry 0 is fixed and entry 1 scales with the percentage read: a size of 150 gives
            // 1.5 here and 0.225 in the collision sizes.
            bulletSize = {1.0f, size * 0.01f};
            bulletPhysicSize = {0.15f, size * 0.15f * 0.01f};
            continue;
        }
        // Goes through the whole table even after a match, because an element such as "turret" has
        // several rows, one for each child value.
        for (const SkillField& field : kSkillFields) {
            if (name != field.element) continue;
            if (!ReadField(reader, *this, element, elementPath, field.child, field.kind, field.f, field.i)) {
                return Fail(reader.Error());
            }
            // Counts, seconds and rates are never negative (percentages may be: a weaker extra shot).
            const bool negative = (field.kind == Kind::Int && this->*field.i < 0) ||
                                  (field.kind == Kind::Float && this->*field.f < 0.0f);
            // The check looks at the member, which has already been written. After a failed load
            // the object can therefore hold a mix of new and earlier values and should not be used
            // as a complete configuration.
            if (negative) {
                return Fail(std::string(resourceName) + ": " + elementPath + "/" + field.child + " is negative (" +
                            (field.kind == Kind::Int ? std::to_string(this->*field.i) : std::to_string(this->*field.f)) +
                            "); a count or a duration must be 0 or more");
            }
        }
        // The plasma ball's burst has one slot per ball, twelve 30 degrees apart.
        if (name == "shot_plasma" && plasmaSeperateCount != kPlasmaSeperateCount) {
            // The row loop has just stored the element's bomblet_unit, so the count compared here
            // is the one from this document.
            return Fail(std::string(resourceName) + ": " + elementPath + "/bomblet_unit is " +
                        std::to_string(plasmaSeperateCount) + ", expected " + std::to_string(kPlasmaSeperateCount) +
                        " (the plasma ball bursts into twelve balls 30 degrees apart)");
        }
    }
    return {};
}

// Replaces where CurrentStage() gets its value. An empty function brings back the default, the
// stage in the player record.
void UserConfig::SetCurrentStageSource(std::function<int()> source) { currentStageSource = std::move(source); }

int UserConfig::CurrentStage() const {
    return currentStageSource ? currentStageSource() : UserData::Instance().currentStage;
}

// Linear in the level: a base of 10 with 2 per level gives 10 + 2 × 4 = 18 at level 5. GetHp and
// GetGoldMultiplay follow the same pattern.
float UserConfig::GetDamage(int level) const { return defaultDamage + upgrade_tank_dmg * static_cast<float>(Minus1(level)); }

float UserConfig::GetHp(int level) const { return defaultHp + upgrade_tank_hp * static_cast<float>(Minus1(level)); }

float UserConfig::GetGoldMultiplay(int level) const {
    return defaultGoldMultiply + upgrade_tank_gold * static_cast<float>(Minus1(level));
}

// Picks the type's price numbers, then returns the cached price or extends the cached series up to
// the level asked for. A type other than the three handled here costs zero.
UnlimitInt UserConfig::GetLevelUpCost(UpgradeType type, int level) const {
    CostParams p{};
    switch (type) {
        case UpgradeType::Hp:
            p = {hp_cost_default, hp_cost_per, hp_cost_mod, hp_cost_mgn};
            break;
        case UpgradeType::Attack:
            p = {dmg_cost_default, dmg_cost_per, dmg_cost_mod, dmg_cost_mgn};
            break;
        case UpgradeType::Gold:
            p = {gold_cost_default, gold_cost_per, gold_cost_mod, gold_cost_mgn};
            break;
        default:
            return UnlimitInt::Zero;
    }
    // Returns before the cache is touched, so a zero or negative level cannot become an array
    // position. The default price is given as it stands, without rounding to tens.
    if (level < 3) return UnlimitInt(p.costDefault, 0);
    // Levels beyond the cap cost the same as the highest level, which also bounds the loop below.
    level = std::min(level, kMaxUpgradeLevel);

    // The switch has already returned for other types, so the position here comes from one of the
    // three handled ones.
    CostSeries& series = costCache[static_cast<size_t>(type)];
    const auto key = Key(p.costDefault, p.per, p.mgn, p.mod);
    // Loading different price numbers changes the key, and the series then starts afresh instead
    // of mixing old and new prices.
    if (series.values.empty() || series.key != key) {
        series.key = key;
        // Positions 0, 1 and 2 all hold the default price, so that values[n] is the price of level
        // n and the recurrence begins at level 3.
        series.values.assign(3, UnlimitInt(p.costDefault, 0));
    }
    if (static_cast<size_t>(level) < series.values.size()) return series.values[static_cast<size_t>(level)];
    // The last entry belongs to level size − 1, so the loop resumes one level after it. With three
    // entries and level 5 asked for, it computes and stores levels 3, 4 and 5.
    UnlimitInt cost = series.values.back();
    for (int l = static_cast<int>(series.values.size()); l <= level; ++l) {
        cost = NextLevelCost(cost, l, p);
        if (series.values.size() < kMaxCached) series.values.push_back(cost);
        if (l == INT_MAX) break;
    }
    return cost;
}

// Each stage takes the previous stage's damage times cubeDmgPer and adds the tier's base times a
// factor that rises every cubeDmgMod stages. Example with base 10, tier 1, cubeDmgPer 0.5,
// cubeDmgMgn 0.2 and cubeDmgMod 5: stage 1 gives 10 and stage 2 gives 10 × 0.5 + 10 × 1 = 15; from
// stage 5 the factor is 1.2.
float UserConfig::GetCubeDamage(int stageIndex, int tier) const {
    const float first = cubeDefaultDamage * static_cast<float>(tier);
    if (stageIndex <= 1) return first;
    // Both the cached and the uncached path use this one step, so they round alike.
    auto next = [&](float previous, int s) {
        return previous * cubeDmgPer +
               cubeDefaultDamage * static_cast<float>(tier) *
                   (cubeDmgMgn * static_cast<float>(Div(s, cubeDmgMod)) + 1.0f);
    };
    // There is one cached series for each tier from 1 to cubeMaxTier. Another tier must not index
    // the array, so it is worked out from stage 2 at each call, in time that grows with the stage.
    if (tier < 1 || tier > cubeMaxTier) {
        float v = first;
        for (int s = 2; s <= stageIndex; ++s) v = next(v, s);
        return v;
    }
    StageSeries& series = damageCache[static_cast<size_t>(tier - 1)];
    // The tier is not part of the key because each tier has its own series.
    const auto key = Key(cubeDefaultDamage, cubeDmgPer, cubeDmgMgn, cubeDmgMod);
    if (series.values.empty() || series.key != key) {
        series.key = key;
        // Positions 0 and 1 both hold the first stage's damage, so that values[s] belongs to stage
        // s and the loop begins at stage 2.
        series.values.assign(2, first);
    }
    if (static_cast<size_t>(stageIndex) < series.values.size()) return series.values[static_cast<size_t>(stageIndex)];
    float v = series.values.back();
    for (int s = static_cast<int>(series.values.size()); s <= stageIndex; ++s) {
        v = next(v, s);
        // Once 65536 entries are kept, the last one stays at stage 65535, and each call for a
        // later stage continues from there.
        if (series.values.size() < kMaxCached) series.values.push_back(v);
        // With stageIndex at INT_MAX the loop condition could not become false and ++s would
        // overflow, so the loop is left here.
        if (s == INT_MAX) break;
    }
    return v;
}

// The same scheme as GetCubeDamage, with a single series and no tier. Example with base 100,
// cubeHpPerStage 1.1, cubeHpMgn 0.5 and cubeHpMod 10: stage 2 gives 100 × 1.1 + 100 = 210, and
// from stage 10 the added part is 150 instead of 100.
float UserConfig::GetCubeHp(int stageIndex) const {
    if (stageIndex < 2) return cubeDefaultHp;
    const auto key = Key(cubeDefaultHp, cubeHpPerStage, cubeHpMgn, cubeHpMod);
    if (hpCache.values.empty() || hpCache.key != key) {
        hpCache.key = key;
        hpCache.values.assign(2, cubeDefaultHp);
    }
    if (static_cast<size_t>(stageIndex) < hpCache.values.size()) return hpCache.values[static_cast<size_t>(stageIndex)];
    float v = hpCache.values.back();
    for (int s = static_cast<int>(hpCache.values.size()); s <= stageIndex; ++s) {
        v = v * cubeHpPerStage + cubeDefaultHp * (cubeHpMgn * static_cast<float>(Div(s, cubeHpMod)) + 1.0f);
        if (hpCache.values.size() < kMaxCached) hpCache.values.push_back(v);
        if (s == INT_MAX) break;
    }
    return v;
}

// Compounds once for each wave after the first: with cubeHpPerWave 0.1, a base of 100 stays 100 at
// wave 1 and reaches 121 at wave 3. A wave of 1 or less returns the base unchanged.
float UserConfig::GetWaveHp(float baseHp, int waveIndex) const {
    for (int w = 1; w < waveIndex; ++w) baseHp = baseHp + baseHp * cubeHpPerWave;
    return baseHp;
}

// The base speed switches at stage 10. The wave number is used without subtracting 1, so wave 1
// already includes one increment.
float UserConfig::GetCubeMoveSpeed(int stageIndex, int wave) const {
    const float base = stageIndex < 10 ? cubeDefaultMoveSpeedTier1 : cubeDefaultMoveSpeedTier2;
    return base + cubeMoveSpeedUpToWave * static_cast<float>(wave);
}

// Rises in steps rather than per stage: with cubeGoldMod 5, stages 1 to 4 give the default, stages
// 5 to 9 add cubeGoldPer once and stage 10 adds it twice.
float UserConfig::GetCubeGold(int stageIndex) const {
    return cubeDefaultGold + cubeGoldPer * static_cast<float>(Div(stageIndex, cubeGoldMod));
}

UnlimitInt UserConfig::GetTotalGold(int stageIndex, const UnlimitInt& gold) const {
    // k is 1 plus the number of whole totalGoldMod blocks in the stage; the addition runs in 64
    // bits because Div can return INT_MAX. Example with gold 100, totalGoldPer 0.2, totalGoldMod 5
    // and stage 12: k is 3, and the result is 300 + 20 × 3 = 360.
    const int k = static_cast<int>(std::min<long long>(static_cast<long long>(Div(stageIndex, totalGoldMod)) + 1, INT_MAX));
    return gold * k + (gold * totalGoldPer) * k;
}

int UserConfig::GetCubeCount(int stage, int wave) const {
    // Wave numbers start at 1. The clamp makes wave 0 or below use the first entry and a wave past
    // the table use the last.
    const size_t index = static_cast<size_t>(std::clamp(wave, 1, static_cast<int>(cubeCountToWave.size())) - 1);
    // Adds one cube per whole cubeCountToWaveMod stages and one more in any case: a table entry of
    // 4 at stage 7 with a mod of 3 gives 4 + 2 + 1 = 7.
    return cubeCountToWave[index] + Div(stage, cubeCountToWaveMod) + 1;
}

float UserConfig::GetBossDamage(float dmgMgn) const { return GetBossDamage(dmgMgn, CurrentStage()); }

// A boss deals a tier 1 cube's damage for the stage, times the caller's multiplier.
float UserConfig::GetBossDamage(float dmgMgn, int stage) const { return GetCubeDamage(stage, 1) * dmgMgn; }

UnlimitInt UserConfig::GetHourGold(int hour, int goldUpgradeLevel) const {
    return GetHourGold(hour, goldUpgradeLevel, CurrentStage());
}

// Takes the gold of offlineGoldCubeCount cubes, applies the gold multiplier of the upgrade level,
// then the stage bonus of GetTotalGold, then offlineGoldMgn, and finally the hours. The result
// grows linearly with hour, and an hour of 0 gives zero.
UnlimitInt UserConfig::GetHourGold(int hour, int goldUpgradeLevel, int stage) const {
    const float cubeGold = GetCubeGold(stage);
    float sum = 0.0f;
    // Added up one cube at a time in single precision. Each addition rounds, so count × cubeGold
    // could differ in the last digits and change the amounts paid out. A count of 0 or less leaves
    // the sum at 0.
    for (int i = 0; i < offlineGoldCubeCount; ++i) sum += cubeGold;
    UnlimitInt gold(sum * (defaultGoldMultiply + upgrade_tank_gold * static_cast<float>(Minus1(goldUpgradeLevel))), 0);
    gold = GetTotalGold(stage, gold);
    return (gold * offlineGoldMgn) * hour;
}

// Returns the talent's effect value as loaded, without applying a level; callers have to do that
// themselves. The range is checked on the int, before a negative value could turn into a huge
// array position.
float UserConfig::GetTechnologyStat(TalentType talent) const {
    const int t = static_cast<int>(talent);
    if (t < 0 || t >= static_cast<int>(technologyUpgradeValue.size())) return 0.0f;
    return technologyUpgradeValue[static_cast<size_t>(t)];
}

// Gives the ability a tank type starts with in one of two slots: index 0 picks the first, any
// other index the second. A::Count marks an empty slot, so callers have to test for it before
// using the result as an ability.
UserConfig::AbilityType UserConfig::GetTankDefaultAbility(TankType tankType, int abilityIndex) {
    using A = AbilityType;
    struct Pair {
        A first, second;
    };
    Pair pair{A::Count, A::Count};
    // A value that matches no case keeps the pair set above, with both slots empty.
    switch (tankType) {
        case TankType::Destroyer: pair = {A::Count, A::Count}; break;
        case TankType::DestroyerMk2: pair = {A::MultiShot, A::Count}; break;
        case TankType::Gatling: pair = {A::AttackSpeedUp, A::Count}; break;
        case TankType::GatlingMk2: pair = {A::AttackSpeedUp, A::SpeedUp}; break;
        case TankType::Mammoth: pair = {A::DoubleShot, A::Count}; break;
        case TankType::MammothMk2: pair = {A::DoubleShot, A::SwarmMissile}; break;
        case TankType::Tesla: pair = {A::ElectrickShock, A::Count}; break;
        case TankType::Plasma: pair = {A::PlasmaBomb, A::Count}; break;
        case TankType::PhotonCruiser: pair = {A::PhotolyticLaser, A::ScavengerDrone}; break;
        case TankType::Sonic: pair = {A::Shield, A::ShockWave}; break;
        case TankType::BattleShip: pair = {A::Bombard, A::EnergyCannon}; break;
        case TankType::BlazeTank: pair = {A::FlameNova, A::Blaze}; break;
        case TankType::Frost: pair = {A::Icicle, A::PathOfFrost}; break;
    }
    return abilityIndex == 0 ? pair.first : pair.second;
}

}  // namespace qs
