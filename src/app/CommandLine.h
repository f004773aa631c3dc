#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace qs::app {

// One --screenshot SECONDS:FILE request: a PNG of the frame after that much game time.
struct ScreenshotRequest {
    double seconds = 0.0;
    std::string file;
};

// Everything the command line can set; defaults are what a player gets from ./play.
struct AppOptions {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool autoplay = false;
    bool demo = false;
    bool dev = false;
    int stages = 1;
    int speed = 1;  // game seconds per real second
    // Benchmarks only (no option sets it): a window on the fixed clock that draws every frame
    // and never waits, so two builds draw exactly the same frames.
    bool drawEveryFrame = false;
    int startWave = 1;
    bool startWaveGiven = false;  // --start-wave was on the command line  // the wave the lobby's play control starts battles at
    int bossIndex = -1;  // --boss: the boss kind of every boss wave (0-based boss index), -1 the stage's
    std::optional<std::filesystem::path> autoplayShots;
    std::optional<unsigned> seed;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::string> lang;
    std::optional<std::string> country;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::vector<ScreenshotRequest> screenshots;
    std::optional<double> quitAfter;
    // Windowed runs: a line of frame figures a second into this file (measuring).
    std::optional<std::filesystem::path> frameLog;
    // --simulate-mobile: run the phone paths of "android" or "ios" with in-process stand-ins;
    // empty for the desktop path. --ad-result: how the stand-in's videos answer.
    std::string simulateMobile;
    std::string adResult = "complete";
    // --signin: how the games service answers sign-in (ok, fail, never).
    std::string signIn = "ok";
    // --safe-area LEFT,TOP,RIGHT,BOTTOM: a notched screen's insets in reference pixels.
    std::optional<glm::vec4> safeArea;
    // A screen to open at start-up (--open NAME; "list" prints the names).
    std::optional<std::string> openPanel;
    // Seconds added to every reading of the calendar clock (device and server time).
    double clockOffset = 0.0;
    // The built-in player's ability policy: "first", "random" or a comma list of names; empty
    // for the default (the first card).
    std::string autoplayAbilities;
    // --server-url: the one server every network endpoint (the time server, the support reward) is pointed at.
    std::string serverUrl;
    // Whether the built-in player plays the day's challenge levels; unset: yes, unless battles
    // start at a chosen wave or bring a chosen boss (runs that check one thing).
    std::optional<bool> autoplaySpecial;
    bool autoplayTanks = true;  // --autoplay-tanks: the built-in player buys and chooses tanks
    bool autoplaySettings = false;  // --autoplay-settings: the built-in player tours the settings once
    // --autoplay-boss-limit: game seconds of a boss wave before the built-in player gives the battle
    // up (0: never); unset: the player's own default.
    std::optional<float> autoplayBossLimit;
    std::string autoplayCloud;  // --autoplay-cloud: "save", "load" or empty
    // A maintainer's subcommand ("balance", "save") and the words after it.
    std::string subcommand;
    std::vector<std::string> subcommandArgs;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace qs::app
