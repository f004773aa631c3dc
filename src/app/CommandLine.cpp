/*
 * Turns the words after the program name into an AppOptions record, or into a message saying which
 * word could not be used. ParseCommandLine makes one pass from left to right, and the first bad
 * word ends it. The small number readers above it accept a text only when all of it is used up,
 * and most range checks sit in the option's own branch. Once a subcommand has been seen, the
 * remaining words are collected for it instead of being read as options, apart from --data-dir. A
 * rule that ties two options together is checked after the pass, because they may come in either
 * order.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qs::app {
namespace {

// from_chars takes a leading minus but no plus sign or space. Comparing ptr with the end refuses
// leftovers such as "12x", and an empty text or a number too large for int comes back as an error
// code. Ranges are left to the callers.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSeconds(const std::string& text, double& out) {
    // On an empty text strtod converts nothing and leaves end at the start, which is also the end
    // of the text, so without this line "" would pass as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The comparison with zero is false for "nan" as well as for negative numbers, so both are
    // refused here.
    return end == text.c_str() + text.size() && out >= 0.0;
}

// A signed number of seconds within about ±3000 years (the calendar's range).
bool ParseOffset(const std::string& text, double& out) {
    // Needed for the same reason as in ParseSeconds: an empty text would otherwise be read as an
    // offset of 0.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // Unlike ParseSeconds this lets negative values through, so the limit is put on the absolute
    // value. 1e11 seconds divided by about 3.16e7 seconds a year gives roughly 3170 years either
    // way.
    return end == text.c_str() + text.size() && std::isfinite(out) && std::fabs(out) <= 1e11;
}

// Four non-negative numbers, each at most 400 reference pixels (a fifth of the canvas height).
bool ParseInsets(const std::string& text, glm::vec4& out) {
    // Cuts the text at its commas. For "88,0,88,0" the pieces start at 0, 3, 5 and 8; the last one
    // runs to the end of the text at 9, and start finishes at 10, the size plus one.
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = i < 3 ? text.find(',', start) : text.size();
        // Fewer than four numbers end here, since one of the first three pieces finds no comma
        // after it.
        if (comma == std::string::npos) return false;
        double value = 0.0;
        // ParseSeconds is used for its rule of a non-negative number, not for time. A fifth number
        // is refused here too: in "1,2,3,4,5" the fourth piece is "4,5", which does not read as
        // one number to its end.
        if (!ParseSeconds(text.substr(start, comma - start), value) || value > 400.0) return false;
        out[i] = static_cast<float>(value);
        start = comma + 1;
    }
    return start == text.size() + 1;
}

// Matches whole words exactly. A new subcommand has to be added here, or ParseCommandLine reports
// its name as an unknown option.
bool IsSubcommand(const std::string& word) { return word == "balance" || word == "save"; }

}  // namespace

// The text is written by hand and shares nothing with the parser: option names, ranges, defaults
// and the list of boss kinds are repeated from ParseCommandLine and AppOptions, so a change there
// needs the same change here. The raw string starts right after its opening bracket, which keeps a
// blank line from being printed first.
std::string HelpText() {
    return R"(Usage: quarry-siege [options]
       quarry-siege balance stages|levels FROM TO [--tank FILE] [--skill FILE]
       quarry-siege save show|export FILE|import FILE|set FIELD=VALUE...|set-stage N
                         |set-upgrades HP DAMAGE GOLD
                         [--data-dir DIR]

Drive a tank, shoot the cubes, beat the boss of every tenth wave.

Options:
  --headless               run without a window, sound or GL (fixed frame time, as fast as possible)
  --autoplay               let the built-in player play
  --stages N               with --autoplay: play N battles, then exit (default 1)
  --autoplay-abilities first|random|greedy|NAME,NAME,...
                           with --autoplay: how the built-in player picks abilities: the first
                           card (the default), a random card, the card worth most to the tank
                           now (greedy), or the first listed name on offer (else a random card);
                           names as in the JSON lines (MultiShot, Shuriken)
  --autoplay-boss-limit SEC
                           with --autoplay: game seconds of a boss wave after which the built-in
                           player gives the battle up through the pause menu (default 600; 0:
                           never); its line then has "result":"quit"
  --autoplay-special on|off
                           with --autoplay: whether the built-in player plays the day's
                           challenge levels once they are open (default on, off with
                           --start-wave or --boss)
  --autoplay-tanks on|off  with --autoplay: whether the built-in player buys and chooses its tank
                           and sub tanks (default on); off keeps the record's choice
  --autoplay-settings on|off
                           with --autoplay: whether the built-in player looks through the
                           settings, the how-to-play pages and the support popup once at its
                           first lobby visit (default off: it moves the first battle's start)
  --autoplay-cloud save|load
                           with --autoplay: at the first lobby visit the built-in player saves the
                           record to the cloud copy (or loads it) from the settings, signing in
                           first; with --stages 0 it then exits without a battle
  --server-url URL         point the network endpoints (the time server, the support reward) at
                           one server: https, or plain http to a loopback address only
  --autoplay-shots DIR     with --autoplay in a window: screenshots of the first ability choice,
                           a wave in progress, the boss on the field (mid-telegraph if it has
                           one), the extra gold wave under way and the first result screen
                           (choice.png, wave.png, boss.png, extragold.png, result.png in DIR;
                           the last two only when the battle gets there)
  --speed N                a window fast-forwards N times (1 to 16; for watching): more frames
                           per second, so the game plays as at normal speed (headless runs
                           are as fast as the machine goes anyway)
  --seed N                 seed the game's random numbers (same seed, same game)
  --data-dir DIR           keep settings, saves and logs in DIR
                           (default $XDG_DATA_HOME/quarry-siege or ~/.local/share/quarry-siege)
  --lang CODE              use this language for this run (en, ko, ja, zh-CN, zh-TW, de, it, es,
                           fr, id, pt, vi, tr, th, ru, hi)
  --country CODE           the network country code (two letters) the game sees
  --window WxH             window size (default 1280x720)
  --fullscreen             start in fullscreen (F11 toggles)
  --screenshot SEC:FILE    write a PNG of the frame after SEC seconds of game time (repeatable)
  --quit-after SEC         quit after SEC seconds of game time
  --frame-log FILE         in a window: write a line of frame figures to FILE every second
                           (frames per second, frame, update and draw submission times, the
                           draw counts, the resident size)
  --simulate-mobile android|ios
                           run the phone's paths with in-process stand-ins: rewarded videos
                           play as a short countdown panel (with a close control)
  --ad-result complete|close|fail|never
                           with --simulate-mobile: how videos answer (watched to the end, closed
                           early, failing to show, never loading so the wait times out)
  --signin ok|fail|never   how the games service answers sign-in (signed in, refused, never
                           answering so the 5 s time-out reports failure); default ok
  --safe-area L,T,R,B      simulate a notched screen: the UI and the sticks keep clear of these
                           insets (reference pixels of the 1920x1080 layout), e.g. 88,0,88,0
  --open NAME              open a screen once the lobby is up (lobby, pause, stageclear, ...), to
                           look at or photograph it in any language; --open list names them
  --clock-offset SECONDS   shift every reading of the calendar clock (device time and the server
                           time) by SECONDS (negative: back), to check daily periods, cool-downs
                           and offline time without waiting; game time is not touched
  --demo                   show the engine demo scene
  --dev                    show the developer controls
  --start-wave N           battles start at wave N (1 to 10; 10 is the boss wave; for checking
                           and measuring a late wave)
  --boss KIND              every boss wave brings this boss (Dash, CubeShooter, Chaser, Laser,
                           DropTheCube, Tiny, Absorb, Snake; for checking and measuring a kind)
  --help                   show this text
  --version                print the version
)";
}

// Reads each word once and writes straight into result.options. An option given twice keeps its
// last value, while --screenshot adds one request each time. After an error the options hold
// whatever was read up to that point, so look at error before using them.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    AppOptions& o = result.options;
    // Returns a copy of the result with the message in it, so a branch can report and leave the
    // parse in one statement.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the option's value and moves i onto it, so the loop's own step
        // then passes over it. The word is not tested for a leading dash, which is what lets
        // "--clock-offset -3600" work. The reference a still names the option afterwards, because
        // it is bound to the element and not to i.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        // The order of the first three branches matters. With "save set-stage 5 --data-dir D", the
        // first word becomes the subcommand, "set-stage" and "5" go to subcommandArgs, and
        // --data-dir is still taken here because its branch comes before the collecting one. Only
        // the first subcommand word counts; a later "save" or "balance" is an ordinary argument.
        if (o.subcommand.empty() && IsSubcommand(a)) {
            o.subcommand = a;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (!o.subcommand.empty()) {
            // Words are passed on unread, so even --help after a subcommand lands in its arguments
            // and does not set o.help.
            o.subcommandArgs.push_back(a);
        } else if (a == "--help" || a == "-h") {
            // Only sets a flag; the pass goes on, so a bad word after --help still gives an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--stages") {
            // Zero is let through for now, since --autoplay-cloud may still follow: "--stages 0
            // --autoplay-cloud save" is accepted, and "--stages 0" alone is refused after the
            // loop.
            if (!value(v) || !ParseInt(v, o.stages) || o.stages < 0)
                return fail("--stages needs a whole number of at least 1 (0 only with --autoplay-cloud)");
        } else if (a == "--autoplay-shots") {
            if (!value(v) || v.empty()) return fail("--autoplay-shots needs a folder");
            o.autoplayShots = v;
        } else if (a == "--speed") {
            if (!value(v) || !ParseInt(v, o.speed) || o.speed < 1 || o.speed > 16)
                return fail("--speed needs a whole number from 1 to 16");
        } else if (a == "--start-wave") {
            // Kept apart from the number because "--start-wave 1" equals the default and could not
            // otherwise be told from leaving the option out.
            o.startWaveGiven = true;
            if (!value(v) || !ParseInt(v, o.startWave) || o.startWave < 1 || o.startWave > 10)
                return fail("--start-wave needs a whole number from 1 to 10");
        } else if (a == "--boss") {
            // The position in this list is the stored boss index, from 0 for Dash to 7 for Snake,
            // so reordering the names changes which boss an option brings. The loop bound below
            // must match the length.
            static const char* const kinds[] = {"Dash", "CubeShooter", "Chaser", "Laser",
                                                "DropTheCube", "Tiny", "Absorb", "Snake"};
            if (!value(v)) return fail("--boss needs a boss kind");
            // Cleared first so that an unknown name is noticed even when an earlier --boss had set
            // a valid index.
            o.bossIndex = -1;
            for (int k = 0; k < 8; ++k)
                if (v == kinds[k]) o.bossIndex = k;
            if (o.bossIndex < 0)
                return fail("--boss needs one of Dash, CubeShooter, Chaser, Laser, DropTheCube, Tiny, Absorb, Snake");
        } else if (a == "--seed") {
            // Read as a signed int so that a minus sign can be refused; the largest seed is
            // therefore 2147483647. Because o.seed is optional, seed 0 differs from no seed.
            int seed = 0;
            if (!value(v) || !ParseInt(v, seed) || seed < 0) return fail("--seed needs a non-negative whole number");
            o.seed = static_cast<unsigned>(seed);
        } else if (a == "--lang") {
            if (!value(v) || v.empty()) return fail("--lang needs a language code");
            o.lang = v;
        } else if (a == "--country") {
            if (!value(v) || v.size() != 2) return fail("--country needs a two-letter country code");
            o.country = v;
        } else if (a == "--window") {
            if (!value(v)) return fail("--window needs WIDTHxHEIGHT");
            // Splits at the first lower-case x. In "1280x720x2" the height would be "720x2", which
            // ParseInt refuses, as it does the empty half of "1280x".
            const auto x = v.find('x');
            if (x == std::string::npos || !ParseInt(v.substr(0, x), o.windowWidth) ||
                !ParseInt(v.substr(x + 1), o.windowHeight) || o.windowWidth < 160 || o.windowHeight < 120)
                return fail("--window needs WIDTHxHEIGHT, at least 160x120, for example 1280x720");
        } else if (a == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs SECONDS:FILE");
            // Splits at the first colon, so the file name may hold more of them. For
            // "2.5:lobby.png" the colon is at 3, the seconds are "2.5" and the file starts at 4;
            // "2.5:" has nothing there and is refused.
            const auto colon = v.find(':');
            ScreenshotRequest shot;
            if (colon == std::string::npos || !ParseSeconds(v.substr(0, colon), shot.seconds) ||
                colon + 1 >= v.size())
                return fail("--screenshot needs SECONDS:FILE, for example 2.5:lobby.png");
            shot.file = v.substr(colon + 1);
            o.screenshots.push_back(shot);
        } else if (a == "--quit-after") {
            double seconds = 0;
            if (!value(v) || !ParseSeconds(v, seconds)) return fail("--quit-after needs a number of seconds");
            o.quitAfter = seconds;
        } else if (a == "--simulate-mobile") {
            // Only these two spellings get through, because an empty simulateMobile already stands
            // for the desktop path.
            if (!value(v) || (v != "android" && v != "ios")) return fail("--simulate-mobile needs android or ios");
            o.simulateMobile = v;
        } else if (a == "--ad-result") {
            if (!value(v) || (v != "complete" && v != "close" && v != "fail" && v != "never"))
                return fail("--ad-result needs complete, close, fail or never");
            o.adResult = v;
        } else if (a == "--signin") {
            if (!value(v) || (v != "ok" && v != "fail" && v != "never"))
                return fail("--signin needs ok, fail or never");
            o.signIn = v;
        } else if (a == "--safe-area") {
            // ParseInsets fills its output piece by piece, so a local takes the values and
            // safeArea is set only when all four were good.
            glm::vec4 insets(0.0f);
            if (!value(v) || !ParseInsets(v, insets))
                return fail("--safe-area needs LEFT,TOP,RIGHT,BOTTOM in reference pixels (0 to 400), for example 88,0,88,0");
            o.safeArea = insets;
        } else if (a == "--open") {
            // The name is not checked against a list of screens here; "list" is stored like any
            // other name.
            if (!value(v) || v.empty()) return fail("--open needs a screen name (--open list names them)");
            o.openPanel = v;
        } else if (a == "--clock-offset") {
            if (!value(v) || !ParseOffset(v, o.clockOffset))
                return fail("--clock-offset needs a number of seconds, for example 86400 or -3600");
        } else if (a == "--autoplay-special") {
            if (!value(v) || (v != "on" && v != "off")) return fail("--autoplay-special needs on or off");
            // Stored in an optional, so an explicit "on" or "off" stays different from no choice,
            // where the default depends on --start-wave and --boss.
            o.autoplaySpecial = v == "on";
        } else if (a == "--autoplay-boss-limit") {
            double seconds = 0.0;
            if (!value(v) || !ParseSeconds(v, seconds))
                return fail("--autoplay-boss-limit needs a number of game seconds (0: never give up)");
            // Setting the optional even for 0 matters: 0 means never give up, while unset leaves
            // the built-in player's own default.
            o.autoplayBossLimit = static_cast<float>(seconds);
        } else if (a == "--autoplay-settings") {
            if (!value(v) || (v != "on" && v != "off")) return fail("--autoplay-settings needs on or off");
            o.autoplaySettings = v == "on";
        } else if (a == "--autoplay-tanks") {
            if (!value(v) || (v != "on" && v != "off")) return fail("--autoplay-tanks needs on or off");
            o.autoplayTanks = v == "on";
        } else if (a == "--autoplay-cloud") {
            if (!value(v) || (v != "save" && v != "load")) return fail("--autoplay-cloud needs save or load");
            o.autoplayCloud = v;
        } else if (a == "--server-url") {
            if (!value(v) || v.empty()) return fail("--server-url needs an address");
            o.serverUrl = v;
        } else if (a == "--autoplay-abilities") {
            // An empty value is refused because an empty autoplayAbilities means that the option
            // was not given. Ability names are stored without being checked here.
            if (!value(v) || v.empty()) return fail("--autoplay-abilities needs first, random, greedy or NAME,NAME,...");
            o.autoplayAbilities = v;
        } else if (a == "--frame-log") {
            if (!value(v) || v.empty()) return fail("--frame-log needs a file");
            o.frameLog = v;
        } else {
            // Plain words end up here too, so a misspelt subcommand is reported as an unknown
            // option.
            return fail("unknown option '" + a + "' (see --help)");
        }
    }
    // No battle at all only makes sense for a run that does something else.
    if (o.stages == 0 && o.autoplayCloud.empty())
        return fail("--stages needs a whole number of at least 1 (0 only with --autoplay-cloud)");
    return result;
}

}  // namespace qs::app
