/*
 * Checks the game's price, cube, gold and tank formulas against slow reference versions and
 * hand-worked numbers. Tests of the formulas start from a config that Loaded() parses out of
 * fixture XML, then change single fields to reach edge cases. The reference functions repeat the
 * float operations step by step, because most comparisons are exact. One test also goes through
 * the shared UserData record and resets it before and after. The last tests pin down ability
 * tables, enumeration numbers and research prices.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "ConfigFixtures.h"
#include "core/NConstants.h"
#include "core/UserData.h"
#include "core/UserConfig.h"
#include "core/Utility.h"

namespace qs {
namespace {

using Upgrade = UserConfig::UpgradeType;

UserConfig Loaded() {
    UserConfig c;
    // A parse error is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value; the test then goes on with whatever was loaded.
    const auto result = c.GetTankConfig(test::TankXml(test::TankElements()));
    EXPECT_TRUE(result.ok) << result.error;
    return c;
}

// The recurrences exactly as the balance rules define them, recursing once per level or stage.
UnlimitInt RecursiveCost(float costDefault, float per, int mod, float mgn, int level) {
    // Every level below 3, negative ones included, costs the default, which also ends the
    // recursion.
    if (level < 3) return UnlimitInt(costDefault, 0);
    UnlimitInt prev = RecursiveCost(costDefault, per, mod, mgn, level - 1);
    // The step is rounded in units of ten, ties to even. With a factor of 25, level 100 gives 10 ×
    // 25 × 0.1 = 25, so a step of 250.
    const int step = static_cast<int>(Utility::RoundToEven(std::sqrt(static_cast<float>(level)) * mgn * 0.1f)) * 10;
    // The zero test must come first, since level % 0 is undefined. A mod of -1 leaves remainder 0
    // at every level, so the price compounds each time, before the step is added.
    if (mod != 0 && level % mod == 0) prev = prev + prev * per;
    return UnlimitInt::Round(UnlimitInt(static_cast<float>(step), 0) + prev);
}

// A zero divisor counts as no steps. Otherwise the quotient is cut toward zero, so 10 with -3
// gives -3 and 2 with -3 gives 0.
int Div(int a, int b) { return b == 0 ? 0 : a / b; }

float RecursiveHp(const UserConfig& c, int s) {
    // Stages below 2 have the base value. Later ones scale the stage before and add the base times
    // a factor that grows every cubeHpMod stages: with mod 4, stage 9 uses 2 × cubeHpMgn + 1.
    if (s < 2) return c.cubeDefaultHp;
    return RecursiveHp(c, s - 1) * c.cubeHpPerStage +
           c.cubeDefaultHp * (c.cubeHpMgn * static_cast<float>(Div(s, c.cubeHpMod)) + 1.0f);
}

float RecursiveDamage(const UserConfig& c, int s, int tier) {
    // Tier multiplies the base here and again in each stage's added term, so it runs through the
    // whole series.
    if (s <= 1) return c.cubeDefaultDamage * static_cast<float>(tier);
    return RecursiveDamage(c, s - 1, tier) * c.cubeDmgPer +
           c.cubeDefaultDamage * static_cast<float>(tier) *
               (c.cubeDmgMgn * static_cast<float>(Div(s, c.cubeDmgMod)) + 1.0f);
}

// Compares the stored parts directly, so a result that is merely close, or scaled differently,
// fails.
void ExpectSame(const UnlimitInt& a, const UnlimitInt& b, const std::string& label) {
    EXPECT_EQ(a.Number(), b.Number()) << label;
    EXPECT_EQ(a.ShortScaleIndex(), b.ShortScaleIndex()) << label;
}

TEST(UserConfigFormulaTest, LevelUpCostMatchesTheRecursion) {
    struct Case {
        const char* label;
        int mod;
        float per;
    } cases[] = {{"mod 25", 25, 0.06f}, {"mod 0 never compounds", 0, 0.5f}, {"mod -1 compounds every level", -1, 0.1f},
                 {"mod 3", 3, 0.2f}};
    for (const Case& k : cases) {
        // Each case gets a fresh config, so nothing computed under the previous parameters can
        // carry over.
        UserConfig c = Loaded();
        c.hp_cost_mod = k.mod;
        c.hp_cost_per = k.per;
        // Out of order on purpose: the series must give the same answer whichever level comes first.
        for (int level : {400, 1, 2, 3, 17, 399, 401, 250, 4}) {
            ExpectSame(c.GetLevelUpCost(Upgrade::Hp, level),
                       RecursiveCost(c.hp_cost_default, c.hp_cost_per, c.hp_cost_mod, c.hp_cost_mgn, level),
                       std::string(k.label) + " level " + std::to_string(level));
        }
    }
    UserConfig c = Loaded();
    // Attack and Gold prices are asked for in turn on one object, so working out one series must
    // not disturb the other.
    for (int level = 1; level <= 300; ++level) {
        ExpectSame(c.GetLevelUpCost(Upgrade::Attack, level),
                   RecursiveCost(c.dmg_cost_default, c.dmg_cost_per, c.dmg_cost_mod, c.dmg_cost_mgn, level),
                   "attack " + std::to_string(level));
        ExpectSame(c.GetLevelUpCost(Upgrade::Gold, level),
                   RecursiveCost(c.gold_cost_default, c.gold_cost_per, c.gold_cost_mod, c.gold_cost_mgn, level),
                   "gold " + std::to_string(level));
    }
}

TEST(UserConfigFormulaTest, LevelUpCostEdges) {
    UserConfig c = Loaded();
    ExpectSame(c.GetLevelUpCost(Upgrade::Hp, 1), UnlimitInt(110, 0), "level 1");
    ExpectSame(c.GetLevelUpCost(Upgrade::Hp, 2), UnlimitInt(110, 0), "level 2");
    ExpectSame(c.GetLevelUpCost(Upgrade::Hp, -5), UnlimitInt(110, 0), "below 1");
    // Types without a price series cost zero, whether it is the None value or a number outside the
    // enumeration.
    ExpectSame(c.GetLevelUpCost(Upgrade::None, 50), UnlimitInt::Zero, "None");
    ExpectSame(c.GetLevelUpCost(static_cast<Upgrade>(9), 50), UnlimitInt::Zero, "unknown type");
    // Level 3, mod 20 does not divide 3: step R(√3 × 25 × 0.1) × 10 = R(4.33) × 10 = 40; 110 + 40.
    ExpectSame(c.GetLevelUpCost(Upgrade::Hp, 3), UnlimitInt(150, 0), "level 3");
    // A changed parameter starts the series again instead of serving stale prices.
    const UnlimitInt before = c.GetLevelUpCost(Upgrade::Hp, 100);
    c.hp_cost_mgn = 80;
    const UnlimitInt after = c.GetLevelUpCost(Upgrade::Hp, 100);
    // The comparison shows that the price moved at all; the next line then checks its exact value.
    EXPECT_TRUE(after > before);
    ExpectSame(after, RecursiveCost(c.hp_cost_default, c.hp_cost_per, c.hp_cost_mod, 80, 100), "after change");
}

// The highest level a record can hold costs exactly what the recurrence gives, and no level
// above it costs more: the lobby reads these prices on every redraw.
TEST(UserConfigFormulaTest, LevelUpCostAtTheHighestLevel) {
    const UserConfig c = Loaded();
    const int cap = UserConfig::kMaxUpgradeLevel;
    // The recurrence runs here as a loop with one running cost, so reaching the highest level does
    // not need a nested call for each level.
    UnlimitInt cost(c.gold_cost_default, 0);
    for (int level = 3; level <= cap; ++level) {
        const int step =
            static_cast<int>(Utility::RoundToEven(std::sqrt(static_cast<float>(level)) * c.gold_cost_mgn * 0.1f)) * 10;
        UnlimitInt prev = cost;
        if (c.gold_cost_mod != 0 && level % c.gold_cost_mod == 0) prev = prev + prev * c.gold_cost_per;
        cost = UnlimitInt::Round(UnlimitInt(static_cast<float>(step), 0) + prev);
    }
    ExpectSame(c.GetLevelUpCost(Upgrade::Gold, cap), cost, "at the highest level");
    // Levels past the cap get the cap's price, so even INT_MAX must return the same cost.
    ExpectSame(c.GetLevelUpCost(Upgrade::Gold, 100000000), cost, "far above it");
    ExpectSame(c.GetLevelUpCost(Upgrade::Gold, INT_MAX), cost, "at INT_MAX");
    // The price still rises on the last step, which shows that the plateau starts at the cap and
    // not earlier.
    EXPECT_TRUE(cost > c.GetLevelUpCost(Upgrade::Gold, cap - 1));
}

TEST(UserConfigFormulaTest, CubeHpAndDamageMatchTheRecursion) {
    // The mods cover an ordinary divisor, zero, a step at every stage, and a negative one that
    // makes the factor shrink: stage 10 with -3 uses 1 - 3 × cubeHpMgn.
    for (int mod : {4, 0, 1, -3}) {
        UserConfig c = Loaded();
        c.cubeHpMod = mod;
        c.cubeDmgMod = mod;
        // Stage 700 comes first and small or negative stages follow, so answers may not depend on
        // the order of the questions. 701 then goes one past the highest stage asked for so far.
        for (int stage : {700, -2, 0, 1, 2, 3, 9, 10, 11, 699, 701, 250}) {
            EXPECT_EQ(c.GetCubeHp(stage), RecursiveHp(c, stage)) << "mod " << mod << " stage " << stage;
            // Tiers change within a stage, so a damage value worked out for one tier must not be
            // returned for another.
            for (int tier : {1, 2, 4, 10}) {
                EXPECT_EQ(c.GetCubeDamage(stage, tier), RecursiveDamage(c, stage, tier))
                    << "mod " << mod << " stage " << stage << " tier " << tier;
            }
        }
    }
    // With mod 0 the stage term is 1: hp(S) = hp(S − 1) × per + base.
    UserConfig c = Loaded();
    c.cubeHpMod = 0;
    // Stage 3 written out by hand: the inner bracket is stage 2, built from the base value of
    // stage 1.
    EXPECT_EQ(c.GetCubeHp(3), (c.cubeDefaultHp * c.cubeHpPerStage + c.cubeDefaultHp) * c.cubeHpPerStage + c.cubeDefaultHp);
    c.cubeDefaultHp = 50;  // a changed parameter is picked up
    EXPECT_EQ(c.GetCubeHp(3), RecursiveHp(c, 3));
}

TEST(UserConfigFormulaTest, WaveSpeedGoldAndCounts) {
    UserConfig c = Loaded();
    const float p = c.cubeHpPerWave;
    EXPECT_EQ(c.GetWaveHp(40, 1), 40.0f);
    EXPECT_EQ(c.GetWaveHp(40, 0), 40.0f);
    // Each wave after the first adds the share p of the running value, so wave 3 takes two such
    // steps; waves 0 and 1 leave the 40 unchanged.
    const float w2 = 40.0f + 40.0f * p;
    EXPECT_EQ(c.GetWaveHp(40, 3), w2 + w2 * p);
    // The closed form rounds differently from the repeated steps, hence the tolerance.
    EXPECT_NEAR(c.GetWaveHp(40, 3), 40.0f * (1 + p) * (1 + p), 1e-4f);

    // Speed grows by 0.15 per wave, and its base goes from 2.5 to 3.25 between stage 9 and stage
    // 10.
    struct Speed {
        int stage, wave;
        float expected;
    } speeds[] = {{1, 1, 2.5f + 0.15f}, {9, 9, 2.5f + 0.15f * 9}, {10, 1, 3.25f + 0.15f}, {10, 9, 3.25f + 0.15f * 9}};
    for (const Speed& k : speeds) EXPECT_EQ(c.GetCubeMoveSpeed(k.stage, k.wave), k.expected) << k.stage << "/" << k.wave;

    EXPECT_EQ(c.GetCubeGold(1), 1.5f);
    // Stage 7 has gained three steps of 0.5, giving 3.0, and stage 1 none. With cubeGoldMod at
    // zero no step is added at all.
    EXPECT_EQ(c.GetCubeGold(7), 1.5f + 0.5f * 3);
    c.cubeGoldMod = 0;
    EXPECT_EQ(c.GetCubeGold(7), 1.5f);

    // wave_pop_w = w + 2, wave_mod 20.
    struct Count {
        // The expected count is the wave's w + 2, plus one, plus stage div 20: stage 45, wave 5
        // gives 7 + 1 + 2 = 10. Waves are held to 1 through 9, so wave 12 counts as 9 and gives
        // 14, and wave 0 counts as 1 and gives 6.
        int stage, wave, expected;
    } counts[] = {{1, 1, 4}, {19, 9, 12}, {20, 1, 5}, {45, 5, 10}, {45, 12, 14}, {45, 0, 6}};
    for (const Count& k : counts) EXPECT_EQ(c.GetCubeCount(k.stage, k.wave), k.expected) << k.stage << "/" << k.wave;
}

TEST(UserConfigFormulaTest, TotalAndHourlyGold) {
    UserConfig c = Loaded();
    // k = 12 div 5 + 1 = 3; g × 3 + (g × 0.2) × 3.
    const UnlimitInt g(800, 1);
    const UnlimitInt total = c.GetTotalGold(12, g);
    const UnlimitInt expected = g * 3 + (g * c.totalGoldPer) * 3;
    ExpectSame(total, expected, "total");
    EXPECT_EQ(total.ShortScaleIndex(), 2);  // 800 k × 3.6 = 2.88 m
    EXPECT_NEAR(total.Number(), 2.88f, 1e-5f);

    c.SetCurrentStageSource([] { return 12; });
    EXPECT_EQ(c.CurrentStage(), 12);
    float sum = 0;
    // Gold is added cube by cube because one multiplication could round differently and break the
    // exact comparison.
    for (int i = 0; i < c.offlineGoldCubeCount; ++i) sum += c.GetCubeGold(12);
    // Level 5 means four upgrades above level 1, hence the factor 4.
    UnlimitInt hour(sum * (c.defaultGoldMultiply + c.upgrade_tank_gold * 4), 0);
    hour = c.GetTotalGold(12, hour);
    // The order is total gold for the stage, then the offline factor, then the hours; the expected
    // value is built the same way.
    ExpectSame(c.GetHourGold(3, 5), (hour * c.offlineGoldMgn) * 3, "hour gold");
    // Leaving the stage out must equal passing 12, the number the source above returns.
    ExpectSame(c.GetHourGold(3, 5), c.GetHourGold(3, 5, 12), "explicit stage");
    ExpectSame(c.GetHourGold(0, 5), UnlimitInt::Zero, "no hours");

    EXPECT_EQ(c.GetBossDamage(c.bossDmgMgnA), c.GetCubeDamage(12, 1) * 2.0f);
    // An explicit stage takes precedence over the source: damage is that of a tier 1 cube at stage
    // 30, times the boss factor.
    EXPECT_EQ(c.GetBossDamage(c.bossDmgMgnB, 30), c.GetCubeDamage(30, 1) * 3.0f);
    // Without a source the stage is the shared player record's.
    UserData::ResetInstance();
    // This changes the record shared by the whole process, so it is reset at the end; otherwise
    // stage 23 would leak into later tests.
    UserData::Instance().currentStage = 23;
    UserConfig fresh = Loaded();
    EXPECT_EQ(fresh.CurrentStage(), 23);
    EXPECT_EQ(fresh.GetBossDamage(fresh.bossDmgMgnB), fresh.GetCubeDamage(23, 1) * fresh.bossDmgMgnB);
    ExpectSame(fresh.GetHourGold(2, 3), fresh.GetHourGold(2, 3, 23), "record's stage");
    UserData::ResetInstance();
}

TEST(UserConfigFormulaTest, TankStatsByLevel) {
    UserConfig c = Loaded();
    EXPECT_EQ(c.GetDamage(1), 10.0f);
    // Stats grow by level - 1 steps: level 11 has ten, so 10 + 3 × 10 = 40. Level 1 is the bare
    // default.
    EXPECT_EQ(c.GetDamage(11), 10.0f + 3.0f * 10);
    EXPECT_EQ(c.GetHp(3), 100.0f + 15.0f * 2);
    EXPECT_EQ(c.GetGoldMultiplay(26), 1.5f + 0.04f * 25);
}

TEST(UserConfigFormulaTest, TankDefaultAbilities) {
    using T = UserConfig::TankType;
    using A = UserConfig::AbilityType;
    // Count stands for no ability. The last two rows lie just outside the tanks 0 to 12 and must
    // give it for both slots.
    struct Case {
        T tank;
        A first, second;
    } cases[] = {
        {T::Destroyer, A::Count, A::Count},          {T::DestroyerMk2, A::MultiShot, A::Count},
        {T::Gatling, A::AttackSpeedUp, A::Count},    {T::GatlingMk2, A::AttackSpeedUp, A::SpeedUp},
        {T::Mammoth, A::DoubleShot, A::Count},       {T::MammothMk2, A::DoubleShot, A::SwarmMissile},
        {T::Tesla, A::ElectrickShock, A::Count},     {T::Plasma, A::PlasmaBomb, A::Count},
        {T::PhotonCruiser, A::PhotolyticLaser, A::ScavengerDrone},
        {T::Sonic, A::Shield, A::ShockWave},         {T::BattleShip, A::Bombard, A::EnergyCannon},
        {T::BlazeTank, A::FlameNova, A::Blaze},      {T::Frost, A::Icicle, A::PathOfFrost},
        {static_cast<T>(13), A::Count, A::Count},    {static_cast<T>(-1), A::Count, A::Count},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(UserConfig::GetTankDefaultAbility(k.tank, 0), k.first) << static_cast<int>(k.tank);
        EXPECT_EQ(UserConfig::GetTankDefaultAbility(k.tank, 1), k.second) << static_cast<int>(k.tank);
        // Slot 7 answers like slot 1, so a slot number past the second is not an error.
        EXPECT_EQ(UserConfig::GetTankDefaultAbility(k.tank, 7), k.second) << static_cast<int>(k.tank);
    }
}

// The numbers are stored in the player record and the constant tables; they must not drift.
TEST(UserConfigFormulaTest, EnumerationNumbersAreFixed) {
    using A = UserConfig::AbilityType;
    EXPECT_EQ(static_cast<int>(A::ThunderStorm), 26);
    EXPECT_EQ(static_cast<int>(A::Count), 27);
    // The range limits for unique abilities are separate constants, so moving these enumerators
    // without them would shift which abilities count as unique.
    EXPECT_EQ(static_cast<int>(A::SwarmMissile), UserConfig::kFirstUniqueAbility);
    EXPECT_EQ(static_cast<int>(A::PathOfFrost), UserConfig::kLastUniqueAbility);
    EXPECT_EQ(static_cast<int>(A::Mine), 12);
    EXPECT_EQ(static_cast<int>(A::GuardianTurret), 20);
    EXPECT_EQ(static_cast<int>(UserConfig::TankType::Frost), UserConfig::tankCount - 1);
    EXPECT_EQ(static_cast<int>(UserConfig::TalentType::EarthquakeTank), 11);
    EXPECT_EQ(static_cast<int>(UserConfig::TalentType::Count), 12);
    EXPECT_EQ(static_cast<int>(Upgrade::Gold), 2);
    EXPECT_EQ(static_cast<int>(Upgrade::None), 3);
}

TEST(NConstantsTest, ResearchPrices) {
    // Both prices are 5 × n with a floor of 1; gear stops at 50 and gems at 1000. So 11 costs 50
    // gear and 55 gems. For 1 << 30 the product no longer fits a 32-bit int, yet the caps must
    // still come out.
    struct Case {
        int n, gear, gem;
    } cases[] = {{0, 1, 1},     {1, 5, 5},       {2, 10, 10},          {9, 45, 45},          {10, 50, 50},
                 {11, 50, 55},  {199, 50, 995},  {200, 50, 1000},      {201, 50, 1000},      {-4, 1, 1},
                 {1 << 30, 50, 1000}};
    for (const Case& k : cases) {
        EXPECT_EQ(NConstants::GetTechnologyRequiredGearCount(k.n), k.gear) << k.n;
        EXPECT_EQ(NConstants::GetTechnologyRequiredGemCount(k.n), k.gem) << k.n;
    }
}

}  // namespace
}  // namespace qs
