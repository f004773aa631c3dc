/*
 * Runs the balance command in-process and checks the tab-separated tables it prints for stages and
 * levels. Balance captures the exit code and both streams, Rows cuts the printed text into cells,
 * and Shipped loads a UserConfig whose formulas supply the expected values, so the tables are
 * compared with live results more than with fixed numbers. Two tests write altered XML through
 * WriteScratch, pass its path to the command and delete the folder at the end. Refused calls must
 * return a nonzero code, explain themselves on the error stream and leave the output stream empty.
 */
#include "app/BalanceCommand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/UserConfig.h"
#include "core/Utility.h"

namespace qs::app {
namespace {

struct Output {
    int code;
    std::string out, err;
};

Output Balance(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = RunBalanceCommand(args, out, err);
    return {code, out.str(), err.str()};
}

// A final newline adds no extra row, because getline stops at the end of the text. An empty cell
// between two tabs is kept, but one after a trailing tab is dropped, so a row whose last cell is
// empty comes out one cell short and fails the size checks.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::string cell;
        std::istringstream fields(line);
        while (std::getline(fields, cell, '\t')) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// The checks are EXPECT because gtest's ASSERT macros need a function that returns void; a failed
// load is reported, yet the caller still gets the config.
UserConfig Shipped() {
    UserConfig c;
    EXPECT_TRUE(c.GetTankConfig().ok);
    EXPECT_TRUE(c.GetTankSkillConfig().ok);
    return c;
}

// A file in this test's own scratch folder.
std::string WriteScratch(const std::string& name, const std::string& text) {
    // The process id in the folder name keeps test processes running side by side from overwriting
    // or deleting each other's files.
    const auto dir = std::filesystem::path(QS_BINARY_DIR) / "tests" / "app" / ("balance-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed to the command.
    std::ofstream(path) << text;
    return path.string();
}

TEST(BalanceCommandTest, StagesTable) {
    const Output r = Balance({"stages", "9", "11"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto rows = Rows(r.out);
    // One header plus stages 9, 10 and 11: both ends of the range are included.
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string> header = {
        "stage",   "cube_hp", "cube_hp_text", "wave9_hp", "cube_damage_1", "cube_damage_4", "speed_1",
        "speed_9", "cube_gold", "count_1",    "count_2",  "count_3",       "count_4",       "count_5",
        "count_6", "count_7", "count_8",      "count_9",  "total_gold_1000", "total_gold_1000_text",
        "hour_gold", "hour_gold_text", "boss_damage_a"};
    EXPECT_EQ(rows[0], header);
    const UserConfig c = Shipped();
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto& row = rows[i];
        // Stops before the fixed indexes below, which go up to 22, could run past a short row.
        ASSERT_EQ(row.size(), header.size()) << i;
        const int stage = std::stoi(row[0]);
        // Row 0 is the header, so row 1 is stage 9 and row 3 is stage 11.
        EXPECT_EQ(stage, static_cast<int>(8 + i));
        // Floats read back as the very same single-precision values.
        EXPECT_EQ(std::strtof(row[1].c_str(), nullptr), c.GetCubeHp(stage));
        EXPECT_EQ(row[2], Utility::GetNumeralSystemString(c.GetCubeHp(stage)));
        EXPECT_EQ(std::strtof(row[3].c_str(), nullptr), c.GetWaveHp(c.GetCubeHp(stage), 9));
        EXPECT_EQ(std::strtof(row[5].c_str(), nullptr), c.GetCubeDamage(stage, 4));
        EXPECT_EQ(std::strtof(row[6].c_str(), nullptr), c.GetCubeMoveSpeed(stage, 1));
        EXPECT_EQ(std::stoi(row[17]), c.GetCubeCount(stage, 9));
        const UnlimitInt hour = c.GetHourGold(1, 1, stage);
        char big[64];
        // The cell holds the number and its scale index joined by a comma. Nine significant digits
        // are enough to bring a single-precision value back unchanged.
        std::snprintf(big, sizeof big, "%.9g,%d", static_cast<double>(hour.Number()), hour.ShortScaleIndex());
        EXPECT_EQ(row[20], big);
        EXPECT_EQ(row[21], hour.StrValue());
        EXPECT_EQ(std::strtof(row[22].c_str(), nullptr), c.GetBossDamage(c.bossDmgMgnA, stage));
    }
    // The tier-1 base speed gives way to the tier-2 one between stages 9 and 10.
    EXPECT_EQ(std::strtof(rows[1][6].c_str(), nullptr), c.cubeDefaultMoveSpeedTier1 + c.cubeMoveSpeedUpToWave);
    EXPECT_EQ(std::strtof(rows[2][6].c_str(), nullptr), c.cubeDefaultMoveSpeedTier2 + c.cubeMoveSpeedUpToWave);
}

TEST(BalanceCommandTest, LevelsTable) {
    const Output r = Balance({"levels", "1", "30"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto rows = Rows(r.out);
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"level", "hp", "hp_text", "damage", "damage_text", "gold_mult",
                                                 "gold_mult_text", "cost_hp", "cost_hp_text", "cost_attack",
                                                 "cost_attack_text", "cost_gold", "cost_gold_text"}));
    const UserConfig c = Shipped();
    // With the header at 0, the row index equals the level, so this is level 30.
    const auto& row = rows[30];
    ASSERT_EQ(row.size(), 13u);
    EXPECT_EQ(row[2], Utility::GetDefaultFloatString(c.GetHp(30)));
    EXPECT_EQ(row[6], Utility::GetFloat2String(c.GetGoldMultiplay(30)) + "x");
    const UnlimitInt cost = c.GetLevelUpCost(UserConfig::UpgradeType::Attack, 30);
    EXPECT_EQ(row[10], cost.StrValue());
    EXPECT_EQ(rows[1][7], rows[2][7]);  // levels 1 and 2 cost the same
}

TEST(BalanceCommandTest, DesignerFilesReplaceTheShippedOnes) {
    std::ifstream in(std::string(QS_SOURCE_DIR) + "/assets/ConfigData/vantor_tank.xml");
    std::stringstream xml;
    xml << in.rdbuf();
    std::string text = xml.str();
    const std::string from = "<cube_hp>", to = "</cube_hp>";
    // Moves from the start of the opening tag to the first character after it, nine further on.
    // The replace below then swaps what lies before the closing tag, leaving both tags and the
    // rest of the shipped file as they were.
    const size_t a = text.find(from) + from.size();
    text.replace(a, text.find(to, a) - a, "77.5");
    const std::string file = WriteScratch("tank.xml", text);
    const Output r = Balance({"stages", "1", "1", "--tank", file});
    ASSERT_EQ(r.code, 0) << r.err;
    // Row 1 is stage 1 and cell 1 its cube_hp. 77.5 is exact in binary floating point, so it can
    // be compared as text.
    EXPECT_EQ(Rows(r.out)[1][1], "77.5");
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

TEST(BalanceCommandTest, RefusesWhatItCannotDo) {
    // Neither element is closed, so the parser must reject the file. The skill file below is
    // well-formed, and fails only because x stands where a number belongs.
    const std::string broken = WriteScratch("broken.xml", "<vantor><tank_stat>");
    const std::string skill = WriteScratch("skill.xml", "<vantor_skill><mine><per>x</per></mine></vantor_skill>");
    // Code 2 goes with arguments the command cannot use, code 1 with a file that is missing,
    // malformed or holds a bad value. Each string in mentions must appear somewhere in the error
    // text, so wording around them may change freely.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::vector<std::string> mentions;
    } cases[] = {
        {{}, 2, {"stages or levels"}},
        {{"stages"}, 2, {"FROM and TO"}},
        {{"stages", "1"}, 2, {"FROM and TO"}},
        {{"stages", "0", "5"}, 2, {"1 <= FROM <= TO"}},
        {{"stages", "5", "3"}, 2, {"1 <= FROM <= TO"}},
        {{"levels", "1", "x"}, 2, {"whole numbers"}},
        {{"levels", "1", "2", "3"}, 2, {"FROM and TO"}},
        {{"waves", "1", "2"}, 2, {"unknown table 'waves'"}},
        {{"stages", "1", "2", "--tank"}, 2, {"--tank needs a file"}},
        {{"stages", "1", "2", "--fast"}, 2, {"unknown option --fast"}},
        {{"stages", "1", "2", "--tank", "/nonexistent/tank.xml"}, 1, {"/nonexistent/tank.xml", "cannot be read"}},
        {{"stages", "1", "2", "--tank", broken}, 1, {broken, "not well-formed"}},
        {{"levels", "1", "2", "--skill", skill}, 1, {skill, "vantor_skill/mine/per", "\"x\""}},
    };
    for (const Case& k : cases) {
        const Output r = Balance(k.args);
        EXPECT_EQ(r.code, k.code) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        for (const std::string& m : k.mentions) EXPECT_NE(r.err.find(m), std::string::npos) << r.err;
    }
    // Both scratch files share this folder, so one call removes them.
    std::filesystem::remove_all(std::filesystem::path(broken).parent_path());
}

TEST(BalanceCommandTest, HelpExplainsEveryColumn) {
    const Output r = Balance({"--help"});
    EXPECT_EQ(r.code, 0);
    // A column added to a table is not covered here until its name joins this list.
    for (const char* column : {"cube_hp", "wave9_hp", "cube_damage_1", "speed_9", "cube_gold", "count_9",
                               "total_gold_1000", "hour_gold", "boss_damage_a", "gold_mult", "cost_attack", "--tank",
                               "--skill"}) {
        EXPECT_NE(r.out.find(column), std::string::npos) << column;
    }
}

}  // namespace
}  // namespace qs::app
