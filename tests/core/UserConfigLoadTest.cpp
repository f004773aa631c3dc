/*
 * Checks how UserConfig turns two XML texts, one of balance values and one of skill values, into
 * its members, and how it reports text it cannot use. The balance tests start from a complete
 * element list, change single entries with With or Without, render it through TankXml and pass the
 * string to GetTankConfig; the skill tests pass literal XML to GetTankSkillConfig. Both calls
 * return a result with ok and error, and members are compared after the call that fills them. The
 * last tests load by resource name and from the shipped assets, then check that costs, health and
 * gold computed from the shipped values stay finite and in proportion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "ConfigFixtures.h"
#include "core/UserConfig.h"
#include "engine/io/Resources.h"

namespace qs {
namespace {

using test::TankElements;
using test::TankXml;
using test::With;
using test::Without;

// Reads from the source tree, so the result does not depend on the working directory or on the
// search folders of Resources. Binary mode keeps line endings as they are. A file that cannot be
// opened gives an empty string, which the loader then refuses.
std::string ReadAsset(const std::string& name) {
    std::ifstream in(std::string(QS_SOURCE_DIR) + "/assets/" + name + ".xml", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Uses the unchanged fixture list, so a failure here points at the mapping from element to member
// rather than at the handling of odd input.
TEST(UserConfigLoadTest, BalanceElementsReachTheirMembers) {
    UserConfig c;
    const auto result = c.GetTankConfig(TankXml(TankElements()));
    ASSERT_TRUE(result.ok) << result.error;
    // The table copies the members when it is built, so it has to come after the load. Integer
    // members are cast because brace initialisation does not allow a narrowing conversion from int
    // to float.
    struct Case {
        const char* what;
        float got, expected;
    } cases[] = {
        {"defaultDamage", c.defaultDamage, 10},
        {"attackSpeed", c.attackSpeed, 0.3f},
        {"moveSpeed", c.moveSpeed, 6},
        {"defaultHp", c.defaultHp, 100},
        {"defaultGoldMultiply", c.defaultGoldMultiply, 1.5f},
        {"upgrade_tank_dmg", c.upgrade_tank_dmg, 3},
        {"dmg_cost_default", c.dmg_cost_default, 100},
        {"dmg_cost_per", c.dmg_cost_per, 6.0f * 0.01f},
        {"dmg_cost_mod", static_cast<float>(c.dmg_cost_mod), 25},
        {"dmg_cost_mgn", c.dmg_cost_mgn, 30},
        {"upgrade_tank_hp", c.upgrade_tank_hp, 15},
        {"hp_cost_default", c.hp_cost_default, 110},
        {"hp_cost_per", c.hp_cost_per, 7.0f * 0.01f},
        {"hp_cost_mod", static_cast<float>(c.hp_cost_mod), 20},
        {"hp_cost_mgn", c.hp_cost_mgn, 25},
        {"upgrade_tank_gold", c.upgrade_tank_gold, 0.04f},
        {"gold_cost_default", c.gold_cost_default, 150},
        {"gold_cost_per", c.gold_cost_per, 8.0f * 0.01f},
        {"gold_cost_mod", static_cast<float>(c.gold_cost_mod), 15},
        {"gold_cost_mgn", c.gold_cost_mgn, 40},
        {"offlineGoldCubeCount", static_cast<float>(c.offlineGoldCubeCount), 400},
        {"offlineGoldMgn", c.offlineGoldMgn, 0.5f},
        {"cubeDefaultDamage", c.cubeDefaultDamage, 8},
        {"cubeDefaultHp", c.cubeDefaultHp, 12},
        {"cubeDefaultGold", c.cubeDefaultGold, 1.5f},
        {"cubeDefaultMoveSpeedTier1", c.cubeDefaultMoveSpeedTier1, 2.5f},
        {"cubeDefaultMoveSpeedTier2", c.cubeDefaultMoveSpeedTier2, 3.25f},
        {"cubeDmgMod", static_cast<float>(c.cubeDmgMod), 5},
        {"cubeDmgPer", c.cubeDmgPer, 60.0f * 0.01f},
        {"cubeDmgMgn", c.cubeDmgMgn, 1.2f},
        {"cubeHpMod", static_cast<float>(c.cubeHpMod), 4},
        {"cubeHpPerWave", c.cubeHpPerWave, 6.0f * 0.01f},
        {"cubeHpPerStage", c.cubeHpPerStage, 95.0f * 0.01f},
        {"cubeHpMgn", c.cubeHpMgn, 0.4f},
        {"cubeGoldMod", static_cast<float>(c.cubeGoldMod), 2},
        {"cubeGoldPer", c.cubeGoldPer, 50.0f * 0.01f},
        {"cubeMoveSpeedUpToWave", c.cubeMoveSpeedUpToWave, 0.15f},
        {"totalGoldMod", static_cast<float>(c.totalGoldMod), 5},
        {"totalGoldPer", c.totalGoldPer, 20.0f * 0.01f},
        {"cubeCountToWaveMod", static_cast<float>(c.cubeCountToWaveMod), 20},
        {"bossDmgMgnA", c.bossDmgMgnA, 2},
        {"bossDmgMgnB", c.bossDmgMgnB, 3},
        {"bossMoveSpeedA", c.bossMoveSpeedA, 3},
        {"bossMoveSpeedC", c.bossMoveSpeedC, 4},
        {"bossMoveSpeedS", c.bossMoveSpeedS, 7},
        {"bossHpMgnA", c.bossHpMgnA, 45},
        {"bossHpMgnB", c.bossHpMgnB, 35},
        {"bossHpMgnC", c.bossHpMgnC, 25},
    };
    // Equality is exact on purpose. Percentages are expected as products such as 6.0f * 0.01f, the
    // same single-precision step as in the loader, because the literal 0.06f may differ in the
    // last bit.
    for (const Case& k : cases) EXPECT_EQ(k.got, k.expected) << k.what;
    // The fixture gives wave w the count w + 3, so the nine slots run from 3 to 11 and a shifted
    // or swapped slot shows up.
    for (int w = 0; w < 9; ++w) EXPECT_EQ(c.cubeCountToWave[w], w + 3) << w;
    // The twelve maximum levels run from 2 to 13. All of them are at least 2, the point from which
    // the upgrade value is read, so each i + 0.5 must arrive.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(c.technologyMaxLevel[i], i + 2) << i;
        EXPECT_EQ(c.technologyUpgradeValue[i], static_cast<float>(i) + 0.5f) << i;
    }
    // The extra parentheses are needed: without them the macro would split its arguments at the
    // commas inside the array type and its braces.
    EXPECT_EQ(c.challengeModeStageOffset, (std::array<int, 3>{-3, 2, 8}));
    EXPECT_EQ(c.challengeModeSkillCount, (std::array<int, 3>{3, 2, 1}));
    EXPECT_EQ(c.challengeModeReward, (std::array<int, 3>{10, 20, 30}));
}

// A talent's upgrade value is read when its maximum level is 2 or more. Below that the element may
// be absent or hold text that is no number, and the member stays 0.
TEST(UserConfigLoadTest, ResearchEffectIsOnlyReadWhenTheTalentCanGrow) {
    auto e = TankElements();
    e = With(e, "research/Research0_max", "1");
    e = Without(e, "research/Research0_upgrade");  // may be absent below 2
    e = With(e, "research/Research1_max", "0");    // present but ignored
    e = With(e, "research/Research1_upgrade", "not read");
    // Exactly 2 is the lowest maximum that makes the effect count, so this entry tests the
    // boundary.
    e = With(e, "research/Research2_max", "2");
    UserConfig c;
    const auto result = c.GetTankConfig(TankXml(e));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(c.technologyUpgradeValue[0], 0.0f);
    EXPECT_EQ(c.technologyUpgradeValue[1], 0.0f);
    // The fixture value for index 2 is 2 + 0.5, which was left unchanged above.
    EXPECT_EQ(c.technologyUpgradeValue[2], 2.5f);
    EXPECT_EQ(c.GetTechnologyStat(UserConfig::TalentType::Recycle), 0.0f);
    EXPECT_EQ(c.GetTechnologyStat(UserConfig::TalentType::SelfRepair), 2.5f);
    // Count is the end marker of the enum, not a talent. It must give 0 instead of reading past
    // the twelve entries.
    EXPECT_EQ(c.GetTechnologyStat(UserConfig::TalentType::Count), 0.0f);

    // From 2 up the effect is required.
    UserConfig d;
    // Research5 has the fixture maximum 5 + 2 = 7, so leaving out its upgrade value is an error,
    // and the message carries the full path from the root.
    const auto missing = d.GetTankConfig(TankXml(Without(TankElements(), "research/Research5_upgrade")));
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("vantor/research/Research5_upgrade"), std::string::npos) << missing.error;
}

// Each bad text must fail with a message that helps whoever edits the XML: the resource, the
// element path and the offending text in quotes, so that even an empty value is visible as two
// quote marks.
TEST(UserConfigLoadTest, FailuresNameResourcePathAndText) {
    struct Case {
        std::string xml;
        std::vector<std::string> mentions;
    } cases[] = {
        {TankXml(Without(TankElements(), "cube_stat/cube_hp")), {"ConfigData/vantor_tank", "vantor/cube_stat/cube_hp", "missing"}},
        {TankXml(Without(TankElements(), "stagewave/wave_pop_7")), {"vantor/stagewave/wave_pop_7"}},
        {TankXml(Without(TankElements(), "challenge_mod/Difficult_hard_reward")),
         {"vantor/challenge_mod/Difficult_hard_reward"}},
        {TankXml(With(TankElements(), "tank_stat/tank_hp", "abc")), {"vantor/tank_stat/tank_hp", "\"abc\""}},
        {TankXml(With(TankElements(), "tank_stat/tank_hp", "1,5")), {"\"1,5\""}},
        {TankXml(With(TankElements(), "tank_stat/tank_hp", "")), {"vantor/tank_stat/tank_hp", "\"\""}},
        {TankXml(With(TankElements(), "tank_stat/tank_hp", "1e39")), {"\"1e39\""}},
        {TankXml(With(TankElements(), "tank_stat/tank_hp", "NaN")), {"\"NaN\""}},
        {TankXml(With(TankElements(), "cube_damage/cube_dmg_mod", "2.5")), {"vantor/cube_damage/cube_dmg_mod", "\"2.5\"", "integer"}},
        {TankXml(With(TankElements(), "upgrade_hp_cost/hp_cost_mgn", "9999999999")), {"\"9999999999\""}},
        {TankXml(TankElements(), "balance"), {"ConfigData/vantor_tank", "\"balance\""}},
        {"<vantor><tank_stat>", {"ConfigData/vantor_tank", "line 1"}},
        {"", {"ConfigData/vantor_tank"}},
    };
    // The refused numbers each break a different rule. "1,5" has a decimal comma, "1e39" is above
    // the largest float (about 3.4e38), "NaN" is not a usable number, "2.5" stands where an
    // integer is wanted, and 9999999999 is above 2147483647, the largest 32-bit int.
    for (const Case& k : cases) {
        UserConfig c;
        const auto result = c.GetTankConfig(k.xml);
        EXPECT_FALSE(result.ok) << k.xml;
        // The fragments are searched one by one, so the wording and order of the message may
        // change as long as these parts remain.
        for (const std::string& m : k.mentions) EXPECT_NE(result.error.find(m), std::string::npos) << result.error;
    }
}

// The accepted spellings are fixed: a point as decimal separator, optional white space around the
// number, a leading plus or minus, an exponent, and no digit needed before the point. For example
// "1e2" must read as 100 and ".5" as 0.5.
TEST(UserConfigLoadTest, NumbersReadTheSameInEveryLocale) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {{"0.3", 0.3f}, {" 2.5\n", 2.5f}, {"+4", 4.0f}, {"-0.75", -0.75f}, {"1e2", 100.0f}, {".5", 0.5f}};
    for (const Case& k : cases) {
        UserConfig c;
        ASSERT_TRUE(c.GetTankConfig(TankXml(With(TankElements(), "tank_stat/tank_as", k.text))).ok) << k.text;
        EXPECT_EQ(c.attackSpeed, k.value) << k.text;
    }
}

// Abilities absent from the text keep their defaults, and an unlisted element is passed over
// without an error.
TEST(UserConfigLoadTest, SkillXmlReadsListedAbilitiesOnly) {
    UserConfig c;
    const auto result = c.GetTankSkillConfig(
        "<?xml version=\"1.0\"?><vantor_skill><shot_multi><damage>-30</damage></shot_multi>"
        "<not_an_ability><x>1</x></not_an_ability></vantor_skill>");
    ASSERT_TRUE(result.ok) << result.error;
    // Percentages are stored as fractions: -30 becomes about -0.3, and the sign is kept.
    EXPECT_EQ(c.multishotDamagePer, -30.0f * 0.01f);
    EXPECT_EQ(c.sideShotDamagePer, 0.0f);
    EXPECT_EQ(c.piercingCount, 0);
    // With no shot_big element both size pairs keep their initial values, which also shows that
    // the first entry is the normal size and not a read value.
    EXPECT_EQ(c.bulletSize, (std::array<float, 2>{1.0f, 1.0f}));
    EXPECT_EQ(c.bulletPhysicSize, (std::array<float, 2>{0.15f, 0.3f}));
}

// The number sits inside 200000 nested elements and must still be found as the text of damage.
// Code that used one stack frame for each level, in parsing, reading or freeing the tree, could
// run out of stack here.
TEST(UserConfigLoadTest, ValueWrappedInDeeplyNestedMarkupIsReadNotAStackOverflow) {
    constexpr int kDepth = 200000;
    std::string wrapped;
    for (int i = 0; i < kDepth; ++i) wrapped += "<x>";
    // The only text within damage is this number, so joining all text below the element gives
    // exactly "45".
    wrapped += "45";
    for (int i = 0; i < kDepth; ++i) wrapped += "</x>";
    UserConfig c;
    const auto result = c.GetTankSkillConfig("<?xml version=\"1.0\"?><vantor_skill><shot_multi><damage>" + wrapped +
                                             "</damage></shot_multi><shot_side><damage>7</damage></shot_side>"
                                             "</vantor_skill>");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(c.multishotDamagePer, 45.0f * 0.01f);
    // The second ability comes after the nested block, so reading it proves that the closing tags
    // were matched and the parser came back to the right level.
    EXPECT_EQ(c.sideShotDamagePer, 7.0f * 0.01f);
}

// Covers the ways a parameter is stored: percentages are multiplied by 0.01, while seconds and
// counts are taken as written.
TEST(UserConfigLoadTest, SkillXmlParameterKinds) {
    UserConfig c;
    const auto result = c.GetTankSkillConfig(
        "<vantor_skill>"  // no declaration: the root element is still found
        "<shot_big><size>150</size></shot_big>"
        "<shot_piercing><count>2</count><damage>20</damage></shot_piercing>"
        "<shield_b><sec>10</sec><sturn>1.5</sturn></shield_b>"
        "<Fire_storm><damage>200</damage><per>10</per><damage_blaze>20</damage_blaze><sec>3</sec><Speed>0.5</Speed>"
        "</Fire_storm>"
        "<Path_of_frost><cube_speed>50</cube_speed><sec>1.5</sec><sec_floor>3</sec_floor></Path_of_frost>"
        "</vantor_skill>");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(c.bulletSize, (std::array<float, 2>{1.0f, 150.0f * 0.01f}));
    // One size percentage feeds two members. 150 gives a visible factor of 1.5, and the physics
    // radius is the base 0.15 scaled by it, 0.225. The exact check repeats the order of the
    // multiplications, since another order could round differently; the next line confirms the
    // plain value with a tolerance.
    EXPECT_EQ(c.bulletPhysicSize, (std::array<float, 2>{0.15f, 150.0f * 0.15f * 0.01f}));
    EXPECT_NEAR(c.bulletPhysicSize[1], 0.225f, 1e-6f);
    EXPECT_EQ(c.piercingCount, 2);
    EXPECT_EQ(c.piercingDamagePer, 20.0f * 0.01f);
    EXPECT_EQ(c.lightningShieldRegenTime, 10.0f);
    EXPECT_EQ(c.lightningShieldStunTime, 1.5f);
    EXPECT_EQ(c.fireStormDamageMultiply, 200.0f * 0.01f);
    EXPECT_EQ(c.fireStormRequiredAttackCount, 10);
    EXPECT_EQ(c.fireStormBurningDamageMultiply, 20.0f * 0.01f);
    EXPECT_EQ(c.fireStormBurningDuration, 3.0f);
    EXPECT_EQ(c.fireStormBurningTick, 0.5f);
    EXPECT_EQ(c.pathOfFrostSlowPer, 0.5f);
    EXPECT_EQ(c.pathOfFrostSlotDuration, 1.5f);
    EXPECT_EQ(c.pathOfFrostDuration, 3.0f);
}

// Reading goes element by element and ends at the first value that is missing, malformed or
// unusable. What was read before stays in the object, so after a failed load a UserConfig can hold
// a mix of new values and defaults.
TEST(UserConfigLoadTest, SkillXmlStopsAtTheFirstBadValue) {
    struct Case {
        const char* xml;
        std::vector<std::string> mentions;
        // Looks at the members after the failure, to show how far the reading got.
        std::function<void(const UserConfig&)> check;
    } cases[] = {
        {"<vantor_skill><shot_multi><damage>10</damage></shot_multi><critical><per>15</per></critical>"
         "<heal><ratio>35</ratio></heal></vantor_skill>",
         {"ConfigData/vantor_skill", "vantor_skill/critical/ratio", "missing"},
         [](const UserConfig& c) {
             EXPECT_EQ(c.multishotDamagePer, 10.0f * 0.01f);  // read before the failure: kept
             EXPECT_EQ(c.criticalPer, 15.0f * 0.01f);
             EXPECT_EQ(c.healPer, 0.0f);  // after it: never read
         }},
        {"<vantor_skill><turret><speed>0.4</speed><damage>x60</damage></turret></vantor_skill>",
         {"vantor_skill/turret/damage", "\"x60\""},
         [](const UserConfig& c) { EXPECT_EQ(c.guardianTurretAttackSpeed, 0.4f); }},
        {"<vantor_skill><mine><per>8.5</per><damage>1</damage></mine></vantor_skill>",
         {"vantor_skill/mine/per", "\"8.5\""},
         [](const UserConfig&) {}},
        {"<vantor_skill><shot_big><sise>150</sise></shot_big></vantor_skill>",
         {"vantor_skill/shot_big/size"},
         [](const UserConfig& c) { EXPECT_EQ(c.bulletSize[1], 1.0f); }},
        {"<vantor_skill><shot_multi>", {"ConfigData/vantor_skill", "not well-formed"}, [](const UserConfig&) {}},
        // Values that parse but cannot be used: a negative count or duration, a plasma burst other
        // than the twelve slots of the burst.
        {"<vantor_skill><mine><per>-1</per><damage>300</damage></mine></vantor_skill>",
         {"ConfigData/vantor_skill", "vantor_skill/mine/per", "negative", "-1"},
         [](const UserConfig&) {}},
        {"<vantor_skill><Icicle><damage>150</damage><per>10</per><sec>-2</sec></Icicle></vantor_skill>",
         {"vantor_skill/Icicle/sec", "negative"},
         [](const UserConfig& c) { EXPECT_EQ(c.icicleRequiredAttackCount, 10); }},
        {"<vantor_skill><shot_plasma><damage>200</damage><per>6</per><bomblet_unit>6</bomblet_unit>"
         "<bomblet_damage>40</bomblet_damage></shot_plasma></vantor_skill>",
         {"vantor_skill/shot_plasma/bomblet_unit", "is 6", "expected 12"},
         [](const UserConfig&) {}},
        {"<vantor_skill><shot_plasma><damage>200</damage><per>6</per><bomblet_unit>13</bomblet_unit>"
         "<bomblet_damage>40</bomblet_damage></shot_plasma></vantor_skill>",
         {"bomblet_unit", "is 13", "expected 12"},
         [](const UserConfig&) {}},
        {"<vantor_skill><Thunder_strike><damage>180</damage><per>10</per></Thunder_strike></vantor_skill>",
         {"vantor_skill/Thunder_strike/sturn", "missing"},
         [](const UserConfig&) {}},
    };
    for (const Case& k : cases) {
        // A new object for each case, because a failed load does not undo what it has already set.
        UserConfig c;
        const auto result = c.GetTankSkillConfig(k.xml);
        EXPECT_FALSE(result.ok) << k.xml;
        for (const std::string& m : k.mentions) EXPECT_NE(result.error.find(m), std::string::npos) << result.error;
        k.check(c);
    }
}

// The counterpart to the refusals above: a sign that is wrong for a count or a duration is fine
// for a damage percentage, and 12 is the accepted number of plasma bomblets.
TEST(UserConfigLoadTest, SkillXmlAcceptsNegativePercentagesAndTwelvePlasmaBalls) {
    UserConfig c;
    const auto result = c.GetTankSkillConfig(
        "<vantor_skill><shot_side><damage>-40</damage></shot_side><shot_plasma><damage>200</damage><per>6</per>"
        "<bomblet_unit>12</bomblet_unit><bomblet_damage>40</bomblet_damage></shot_plasma></vantor_skill>");
    ASSERT_TRUE(result.ok) << result.error;
    // Compared with a tolerance because -40 * 0.01f need not equal the literal -0.4f to the last
    // bit.
    EXPECT_FLOAT_EQ(c.sideShotDamagePer, -0.4f);
    EXPECT_EQ(c.plasmaSeperateCount, 12);
}

// The overloads without an argument find the XML by resource name, so this test steers them
// through the search folders.
TEST(UserConfigLoadTest, MissingResourceIsNamed) {
    const auto empty = std::filesystem::path(QS_BINARY_DIR) / "tests" / "core" / "no-assets";
    // Succeeds as well when the folder is left from an earlier run.
    std::filesystem::create_directories(empty);
    engine::Resources::SetSearchFolders({empty});
    UserConfig c;
    const auto tank = c.GetTankConfig();
    const auto skill = c.GetTankSkillConfig();
    // The search folders are shared state. They are put back before the checks, both for the loads
    // at the end of this test and for tests that run later.
    engine::Resources::SetSearchFolders({});
    EXPECT_FALSE(tank.ok);
    EXPECT_NE(tank.error.find("ConfigData/vantor_tank"), std::string::npos) << tank.error;
    EXPECT_FALSE(skill.ok);
    EXPECT_NE(skill.error.find("ConfigData/vantor_skill"), std::string::npos) << skill.error;
    // And by name through the same lookup the game uses, the shipped ones load.
    EXPECT_TRUE(c.GetTankConfig().ok);
    EXPECT_TRUE(c.GetTankSkillConfig().ok);
}

// The shipped values: complete, and within single-precision limits far beyond play.
TEST(UserConfigLoadTest, ShippedResourcesLoadAndStayInRange) {
    UserConfig c;
    const auto tank = c.GetTankConfig(ReadAsset(UserConfig::kTankResource));
    ASSERT_TRUE(tank.ok) << tank.error;
    const auto skill = c.GetTankSkillConfig(ReadAsset(UserConfig::kSkillResource));
    ASSERT_TRUE(skill.ok) << skill.error;
    // A factor of 1 + multishotDamagePer therefore stays above 0, so extra shots cannot end up
    // with negative damage.
    EXPECT_GT(c.multishotDamagePer, -1.0f);
    EXPECT_GT(c.pathOfFrostDuration, 0.0f);
    EXPECT_LT(c.attackSpeedUpPer + c.frenzyAttackSpeedUpPer, 1.0f);  // the gun's interval stays positive

    // Starting from 0 also demands that the health at stage 1 is positive.
    float previousHp = 0;
    for (int stage = 1; stage <= 1000; ++stage) {
        const float hp = c.GetCubeHp(stage);
        ASSERT_GT(hp, previousHp) << "every stage is harder than the last, stage " << stage;
        previousHp = hp;
    }
    // Takes the largest of the three boss multipliers at stage 1000, wave 10. A float that
    // overflows becomes infinity, which isfinite catches.
    const float bossHp = c.GetWaveHp(c.GetCubeHp(1000), 10) * std::max({c.bossHpMgnA, c.bossHpMgnB, c.bossHpMgnC});
    EXPECT_TRUE(std::isfinite(bossHp));
    EXPECT_TRUE(std::isfinite(c.GetCubeDamage(1000, 4) * c.bossDmgMgnB));
    for (auto type : {UserConfig::UpgradeType::Hp, UserConfig::UpgradeType::Attack, UserConfig::UpgradeType::Gold}) {
        // An upgrade to level 2000 must still have a positive price whose scale index is below 20.
        const UnlimitInt cost = c.GetLevelUpCost(type, 2000);
        EXPECT_GT(cost.Number(), 0.0f);
        EXPECT_LT(cost.ShortScaleIndex(), 20);
    }
    // A stage-1 clear (about 200 tier-1 eliminations once every piece is counted) buys about
    // one to three levels.
    const int stage1Eliminations = 200;
    // Index 0 means the number is not scaled, so the plain product of gold per cube and
    // eliminations goes in as it is.
    const UnlimitInt stage1Gold = c.GetTotalGold(1, UnlimitInt(c.GetCubeGold(1) * stage1Eliminations, 0));
    // Together the two bounds keep the gold of a stage-1 clear above one and below five times the
    // first attack price.
    EXPECT_GT(stage1Gold, c.GetLevelUpCost(UserConfig::UpgradeType::Attack, 1));
    EXPECT_LT(stage1Gold, c.GetLevelUpCost(UserConfig::UpgradeType::Attack, 1) * 5);
}

}  // namespace
}  // namespace qs
