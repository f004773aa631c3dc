/*
 * Checks how ParseCommandLine turns a list of words, without the program name, into options or an
 * error message. An empty error means success, so the tests that expect valid input assert that
 * first and read the options afterwards. Accepted values, refused values, defaults and subcommand
 * words are covered in turn.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using qs::app::ParseCommandLine;

TEST(CommandLine, ReadsEveryOptionOfAnAutoplayRun) {
    const auto r = ParseCommandLine({"--headless", "--autoplay", "--stages", "6", "--seed", "42", "--data-dir", "d",
                                     "--lang", "ko", "--window", "800x600", "--screenshot", "2.5:a.png",
                                     "--screenshot", "10:b.png", "--quit-after", "12", "--start-wave", "10",
                                     "--frame-log", "frames.txt", "--open", "pause", "--clock-offset", "-86400.5",
                                     "--autoplay-abilities", "Mine,Heal", "--autoplay-boss-limit", "90.5"});
    // Must stop the test on failure, since several options below are dereferenced and may hold no
    // value after a failed parse.
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.stages, 6);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir->string(), "d");
    EXPECT_EQ(*o.lang, "ko");
    EXPECT_EQ(o.windowWidth, 800);
    EXPECT_EQ(o.windowHeight, 600);
    ASSERT_EQ(o.screenshots.size(), 2u);
    // The screenshot argument splits at the colon: 2.5:a.png means second 2.5 and file a.png.
    // Repeating the option appends, in the order given.
    EXPECT_DOUBLE_EQ(o.screenshots[0].seconds, 2.5);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_DOUBLE_EQ(*o.quitAfter, 12.0);
    EXPECT_EQ(o.startWave, 10);
    EXPECT_EQ(o.frameLog->string(), "frames.txt");
    EXPECT_EQ(*o.openPanel, "pause");
    // A leading minus is accepted as part of this value, while --seed refuses -4.
    EXPECT_DOUBLE_EQ(o.clockOffset, -86400.5);
    EXPECT_EQ(o.autoplayAbilities, "Mine,Heal");
    EXPECT_FLOAT_EQ(*o.autoplayBossLimit, 90.5f);
}

TEST(CommandLine, RefusesMalformedValuesWithAMessage) {
    // Several rows sit just past a limit: start wave 10 is accepted above, but 0 and 11 are
    // refused here. Others are readable numbers that are still turned down, such as a clock offset
    // of inf or 1e12.
    const std::vector<std::vector<std::string>> bad = {
        {"--stages"},           {"--stages", "0"},         {"--stages", "3x"},    {"--window", "800"},
        {"--window", "10x10"},  {"--screenshot", "a.png"}, {"--screenshot", "-1:a.png"},
        {"--screenshot", "2:"}, {"--seed", "-4"},          {"--country", "USA"},  {"--bogus"},
        {"--start-wave", "0"},  {"--start-wave", "11"},
        {"--frame-log"},        {"--simulate-mobile", "windows"}, {"--simulate-mobile"},
        {"--ad-result", "maybe"}, {"--signin", "yes"}, {"--signin"},
        {"--frame-log"},        {"--open"},                {"--open", ""},        {"--clock-offset", "1d"},
        {"--clock-offset"},     {"--clock-offset", "inf"}, {"--clock-offset", "1e12"},
        {"--autoplay-abilities"}, {"--autoplay-abilities", ""},
        {"--autoplay-boss-limit"}, {"--autoplay-boss-limit", "-1"}, {"--autoplay-boss-limit", "10s"},
    };
    for (const auto& args : bad) {
        // Only the presence of a message is checked, not its wording. The printed option name
        // narrows a failure down to the rows that share it.
        EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
    }
}

TEST(CommandLine, SimulatedPhonePathAndItsVideoAnswer) {
    const auto r = ParseCommandLine({"--simulate-mobile", "ios", "--ad-result", "never", "--signin", "fail"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.simulateMobile, "ios");
    EXPECT_EQ(r.options.adResult, "never");
    EXPECT_EQ(r.options.signIn, "fail");
    // With no arguments the three options fall back to an empty platform, complete and ok.
    const auto plain = ParseCommandLine({});
    EXPECT_EQ(plain.options.simulateMobile, "");
    EXPECT_EQ(plain.options.adResult, "complete");
    EXPECT_EQ(plain.options.signIn, "ok");
}

TEST(CommandLine, SubcommandKeepsItsWordsButHonoursDataDir) {
    const auto r = ParseCommandLine({"save", "export", "out.bin", "--data-dir", "x"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.subcommand, "save");
    // The words after save stay in order, while --data-dir and its value are taken out of them.
    EXPECT_EQ(r.options.subcommandArgs, (std::vector<std::string>{"export", "out.bin"}));
    EXPECT_EQ(r.options.dataDir->string(), "x");
}
