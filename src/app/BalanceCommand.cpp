/*
 * Prints the game's balance curves as tab-separated tables, one row per stage or upgrade level.
 * The arguments are parsed and checked first, then the tank and skill settings are loaded into one
 * local config, and only then does a table printer ask that config for the values of each row.
 * Small helpers append cells to a line, each putting a tab before its text, so a row starts with
 * its bare number and its cells must follow the order of the header.
 */
#include "app/BalanceCommand.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "core/UnlimitInt.h"
#include "core/UserConfig.h"
#include "core/Utility.h"

namespace qs::app {
namespace {

// Rows past this are no longer a curve anyone reads; the bound keeps a typo from running for hours.
constexpr int kMaxRow = 1000000;

// An unset file means the shipped resource. The table and row range can be relied on only when
// Parse returned an empty message and help is false.
struct Options {
    std::string table;
    int from = 0;
    int to = 0;
    std::optional<std::string> tankFile;
    std::optional<std::string> skillFile;
    bool help = false;
};

// The whole word must be a number: "12x" stops at the x and fails, as do an empty word, a leading
// plus and a value too large for int.
bool ParseRow(std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Empty when understood, otherwise the message.
std::string Parse(const std::vector<std::string>& args, Options& o) {
    std::vector<std::string> words;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--tank" || a == "--skill") {
            // The next word is taken as the file name even if it starts with a dash. When an
            // option is repeated, the last one wins.
            if (i + 1 >= args.size() || args[i + 1].empty()) return a + " needs a file";
            (a == "--tank" ? o.tankFile : o.skillFile) = args[++i];
        } else if (a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) {
            // A dash followed by a digit does not get here: "-5" is kept as a word, so that the
            // range check below can answer it with the allowed limits.
            return "unknown option " + a;
        } else {
            words.push_back(a);
        }
    }
    // Help needs no table or range, so it returns before those checks.
    if (o.help) return {};
    if (words.empty()) return "which table? stages or levels";
    o.table = words[0];
    if (o.table != "stages" && o.table != "levels") return "unknown table '" + o.table + "' (stages or levels)";
    if (words.size() != 3) return o.table + " needs FROM and TO";
    if (!ParseRow(words[1], o.from) || !ParseRow(words[2], o.to)) return "FROM and TO must be whole numbers";
    // Since FROM may not exceed TO, bounding TO bounds both. FROM equal to TO is allowed and
    // prints a single row.
    if (o.from < 1 || o.to < o.from || o.to > kMaxRow) {
        return "need 1 <= FROM <= TO <= " + std::to_string(kMaxRow);
    }
    return {};
}

// An empty file counts as read: copying nothing marks the string stream as failed, not the file
// stream, so the parser gets an empty text.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return static_cast<bool>(in) || in.eof();
}

// Loads one of the two resources, from `file` when given; false with the message in `error`.
template <typename FromText, typename Shipped>
bool Load(const std::optional<std::string>& file, FromText fromText, Shipped shipped, std::string& error) {
    // Exactly one of the two callables runs. The file's path is passed along with its text as the
    // name of the source.
    UserConfig::LoadResult result;
    if (file) {
        std::string text;
        if (!ReadFile(*file, text)) {
            error = *file + ": cannot be read";
            return false;
        }
        result = fromText(text, *file);
    } else {
        result = shipped();
    }
    // The caller's message is touched only on failure.
    if (!result.ok) error = result.error;
    return result.ok;
}

// Column formatting: floats round-trip as "%.9g"; a big number is "number,index" then its text.
void Float(std::string& line, float v) {
    // The longest value, such as "-1.23456789e+38", takes 15 characters, so with the tab and the
    // final zero it fits.
    char buf[32];
    std::snprintf(buf, sizeof buf, "\t%.9g", static_cast<double>(v));
    line += buf;
}

void Int(std::string& line, int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "\t%d", v);
    line += buf;
}

void Text(std::string& line, const std::string& text) {
    line += '\t';
    line += text;
}

// Fills two columns, so the header needs two names for each call. Number 1.5 with index 2 stands
// for 1.5 x 1000^2 and prints as "1.5,2", then its text.
void Big(std::string& line, const UnlimitInt& v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "\t%.9g,%d", static_cast<double>(v.Number()), v.ShortScaleIndex());
    line += buf;
    Text(line, v.StrValue());
}

void PrintStages(const UserConfig& c, int from, int to, std::ostream& out) {
    std::string line =
        "stage\tcube_hp\tcube_hp_text\twave9_hp\tcube_damage_1\tcube_damage_4\tspeed_1\tspeed_9\tcube_gold";
    // These nine names pair with the nine counts written per row below; both loops must keep the
    // same bounds.
    for (int w = 1; w <= 9; ++w) line += "\tcount_" + std::to_string(w);
    line += "\ttotal_gold_1000\ttotal_gold_1000_text\thour_gold\thour_gold_text\tboss_damage_a\n";
    out << line;
    // The fixed earnings behind the total_gold_1000 columns: 1000 with index 0, so no further
    // scaling.
    const UnlimitInt thousand(1000.0f, 0);
    for (int s = from; s <= to; ++s) {
        line = std::to_string(s);
        const float hp = c.GetCubeHp(s);
        Float(line, hp);
        Text(line, Utility::GetNumeralSystemString(hp));
        // Wave HP is derived from the stage's base HP, which is why hp is fetched once and passed
        // in.
        Float(line, c.GetWaveHp(hp, 9));
        Float(line, c.GetCubeDamage(s, 1));
        Float(line, c.GetCubeDamage(s, 4));
        Float(line, c.GetCubeMoveSpeed(s, 1));
        Float(line, c.GetCubeMoveSpeed(s, 9));
        Float(line, c.GetCubeGold(s));
        for (int w = 1; w <= 9; ++w) Int(line, c.GetCubeCount(s, w));
        Big(line, c.GetTotalGold(s, thousand));
        Big(line, c.GetHourGold(1, 1, s));
        Float(line, c.GetBossDamage(c.bossDmgMgnA, s));
        line += '\n';
        // Each row goes out as soon as it is built, so a long range does not pile up in memory.
        out << line;
    }
}

void PrintLevels(const UserConfig& c, int from, int to, std::ostream& out) {
    out << "level\thp\thp_text\tdamage\tdamage_text\tgold_mult\tgold_mult_text\tcost_hp\tcost_hp_text\t"
           "cost_attack\tcost_attack_text\tcost_gold\tcost_gold_text\n";
    std::string line;
    // TO is included. Its limit of kMaxRow also keeps the counter far from overflowing.
    for (int l = from; l <= to; ++l) {
        line = std::to_string(l);
        const float hp = c.GetHp(l);
        const float damage = c.GetDamage(l);
        const float gold = c.GetGoldMultiplay(l);
        Float(line, hp);
        Text(line, Utility::GetDefaultFloatString(hp));
        Float(line, damage);
        Text(line, Utility::GetDefaultFloatString(damage));
        Float(line, gold);
        Text(line, Utility::GetFloat2String(gold) + "x");
        // Each cost is the price of going from level l to the next one, not of reaching l.
        Big(line, c.GetLevelUpCost(UserConfig::UpgradeType::Hp, l));
        Big(line, c.GetLevelUpCost(UserConfig::UpgradeType::Attack, l));
        Big(line, c.GetLevelUpCost(UserConfig::UpgradeType::Gold, l));
        line += '\n';
        out << line;
    }
}

}  // namespace

// The column notes repeat the header names written by the two printers, so a changed column has to
// be changed here as well.
std::string BalanceHelpText() {
    return R"(usage: quarry-siege balance stages FROM TO [--tank FILE] [--skill FILE]
       quarry-siege balance levels FROM TO [--tank FILE] [--skill FILE]

Prints the balance curves as tab-separated tables with one header row, for stages or
upgrade levels FROM to TO. Floats are printed with 9 significant digits (they read back
as the same single-precision value); big numbers as "number,shortScaleIndex" (the value
is number x 1000^shortScaleIndex) followed by a column with the text the player sees.

--tank FILE    use this balance XML instead of the shipped ConfigData/vantor_tank
--skill FILE   use this ability XML instead of the shipped ConfigData/vantor_skill

stages columns:
  stage                 the stage number
  cube_hp, cube_hp_text hit points of a wave-1 cube, and their compact text
  wave9_hp              hit points of a wave-9 cube
  cube_damage_1, _4     contact damage of a tier-1 and a tier-4 cube
  speed_1, speed_9      cube speed in waves 1 and 9 (units per second)
  cube_gold             gold per destroyed cube, before the stage-clear total
  count_1 ... count_9   cubes in waves 1 to 9 (stage 1's waves are laid out by the tutorial)
  total_gold_1000       stage-clear gold paid for 1000 gold earned at this stage, and its text
  hour_gold             one hour of offline income at gold level 1 on this stage, and its text
  boss_damage_a         a boss's body-contact damage on this stage

levels columns:
  level                 the upgrade level
  hp, damage            tank hit points and bullet damage at that level, and their texts
  gold_mult             gold multiplier at that gold level, and its text ("1.04x")
  cost_hp, cost_attack, cost_gold
                        price of the next level of each upgrade, and its text
)";
}

// Returns 0 on success or help, 2 for arguments that were not understood, and 1 when loading or
// writing failed.
int RunBalanceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    const std::string problem = Parse(args, o);
    // Tested before the message, so "--help --bogus" still prints the help. With "--bogus --help"
    // parsing stops at the first word, and the error is shown.
    if (o.help) {
        out << BalanceHelpText();
        return 0;
    }
    if (!problem.empty()) {
        err << "quarry-siege balance: " << problem << " (see balance --help)\n";
        return 2;
    }
    UserConfig config;
    std::string error;
    // The && stops at the first failure: if the tank settings do not load, the skill settings are
    // not tried and the error stays that of the tank.
    const bool loaded =
        Load(
            o.tankFile, [&](const std::string& t, const std::string& n) { return config.GetTankConfig(t, n); },
            [&] { return config.GetTankConfig(); }, error) &&
        Load(
            o.skillFile, [&](const std::string& t, const std::string& n) { return config.GetTankSkillConfig(t, n); },
            [&] { return config.GetTankSkillConfig(); }, error);
    if (!loaded) {
        err << "quarry-siege balance: " << error << "\n";
        return 1;
    }
    // Parse let through only "stages" and "levels", so the else branch means levels.
    if (o.table == "stages") {
        PrintStages(config, o.from, o.to, out);
    } else {
        PrintLevels(config, o.from, o.to, out);
    }
    // Flushing first brings a late write error, such as a full disk, into the stream's state
    // before it decides the exit code.
    out.flush();
    return out ? 0 : 1;
}

}  // namespace qs::app
