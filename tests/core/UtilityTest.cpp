/*
 * Pins down the exact results of the text, rounding and date helpers in Utility. Each test but the
 * round trip runs a table of inputs, chosen around ties, carries, signs and range ends, through
 * one helper or a few related ones. The helpers are called as plain functions and no test prepares
 * anything for another, so the tests can run in any order. The date tests cover both a parser that
 * reports failure and a conversion that puts a fallback date in its place.
 */
#include "core/Utility.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace qs {
namespace {

TEST(UtilityTest, PatternTexts) {
    const float inf = std::numeric_limits<float>::infinity();
    // Expected texts are what the reference runtime prints; the mono test compares many more.
    struct Case {
        // The value is first reduced to seven significant digits, so 12345678 prints as 12345680
        // even without an exponent. Ties move away from zero, as 0.125 to 0.13 shows, and a result
        // that rounds to zero loses its sign, as -0.04 does with one decimal.
        float x;
        const char* f1;       // "0.#"
        const char* f2;       // "0.##"
        // Switches to an exponent at 1e7 and at 1e-5, while 9999999 and 0.0001 are still written
        // out.
        const char* general;  // default float text
        const char* fixed1;   // "F1"
    } cases[] = {
        {0.0f, "0", "0", "0", "0.0"},
        {-0.0f, "0", "0", "0", "0.0"},
        {0.05f, "0.1", "0.05", "0.05", "0.1"},
        {0.15f, "0.2", "0.15", "0.15", "0.2"},
        {0.125f, "0.1", "0.13", "0.125", "0.1"},
        {2.5f, "2.5", "2.5", "2.5", "2.5"},
        {1.25f, "1.3", "1.25", "1.25", "1.3"},
        {3.0f, "3", "3", "3", "3.0"},
        {-0.04f, "0", "-0.04", "-0.04", "0.0"},
        {-0.05f, "-0.1", "-0.05", "-0.05", "-0.1"},
        {999.95f, "1000", "999.95", "999.95", "1000.0"},
        {1234.5625f, "1234.6", "1234.56", "1234.563", "1234.6"},  // tie at the 7th digit goes up
        {100000.05f, "100000", "100000", "100000", "100000.0"},
        {12345678.0f, "12345680", "12345680", "1.234568E+07", "12345680.0"},
        {1e7f, "10000000", "10000000", "1E+07", "10000000.0"},
        {9999999.0f, "9999999", "9999999", "9999999", "9999999.0"},
        {0.0001f, "0", "0", "0.0001", "0.0"},
        {1e-5f, "0", "0", "1E-05", "0.0"},
        {3.4e38f, "340000000000000000000000000000000000000", "340000000000000000000000000000000000000", "3.4E+38",
         "340000000000000000000000000000000000000.0"},
        {inf, "Infinity", "Infinity", "Infinity", "Infinity"},
        {-inf, "-Infinity", "-Infinity", "-Infinity", "-Infinity"},
        {std::nanf(""), "NaN", "NaN", "NaN", "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utility::GetFloat1String(c.x), c.f1) << c.x;
        EXPECT_EQ(Utility::GetFloat2String(c.x), c.f2) << c.x;
        EXPECT_EQ(Utility::GetDefaultFloatString(c.x), c.general) << c.x;
        // Unlike the "0.#" form, this one keeps a trailing zero: 3 becomes "3.0".
        EXPECT_EQ(Utility::GetFixedString(c.x, 1), c.fixed1) << c.x;
    }
}

TEST(UtilityTest, LeadingZeros) {
    struct Case {
        // The padding counts digits and not the sign, so -5 becomes "-05". INT_MIN is here because
        // its positive counterpart does not fit in an int.
        int n;
        const char* text;
    } cases[] = {{0, "00"}, {5, "05"}, {59, "59"}, {123, "123"}, {-5, "-05"}, {INT_MIN, "-2147483648"}};
    for (const Case& c : cases) EXPECT_EQ(Utility::GetLeadingZerosNumber(c.n), c.text);
}

TEST(UtilityTest, NumeralSystemString) {
    struct Case {
        // Below 1000 the value is rounded up to a whole number: 0.2 gives 1 and -5.5 gives -5.
        // Above that the suffix is picked before rounding, so 999999 becomes "1000K" and not "1M".
        // T is the last suffix, which makes 3.5e15 "3500T".
        float x;
        const char* text;
    } cases[] = {
        {0.0f, "0"},         {0.2f, "1"},          {-0.5f, "0"},         {999.1f, "1000"},
        {1000.0f, "1K"},     {1550.0f, "1.6K"},    {999949.0f, "999.9K"}, {999999.0f, "1000K"},
        {1e6f, "1M"},        {2.25e6f, "2.3M"},    {1e9f, "1B"},          {7.5e11f, "750B"},
        {1e12f, "1T"},       {3.5e15f, "3500T"},   {-5.5f, "-5"},
    };
    for (const Case& c : cases) EXPECT_EQ(Utility::GetNumeralSystemString(c.x), c.text) << c.x;
}

TEST(UtilityTest, RoundToEvenBreaksTiesToEven) {
    struct Case {
        // Halves are exact in binary, so these are true ties. 2.4999998 lies just below one and
        // must go down to 2.
        float x, r;
    } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {2.4999998f, 2}, {2.6f, 3}};
    for (const Case& c : cases) EXPECT_EQ(Utility::RoundToEven(c.x), c.r) << c.x;
}

TEST(UtilityTest, DateTimeTextRoundTrips) {
    using namespace std::chrono;
    // A leap day whose other fields have a single digit, so both the calendar and the zero padding
    // are tested.
    const DateTime t = local_days{year{2024} / 2 / 29} + hours{7} + minutes{5} + seconds{9};
    EXPECT_EQ(Utility::DateTimeToString(t), "2024/02/29 07:05:09");
    EXPECT_EQ(Utility::StringToDateTime("2024/02/29 07:05:09"), t);
    const DateTime late = local_days{year{1999} / 12 / 31} + hours{23} + minutes{59} + seconds{59};
    EXPECT_EQ(Utility::StringToDateTime(Utility::DateTimeToString(late)), late);
}

TEST(UtilityTest, DateTimeParsing) {
    using namespace std::chrono;
    const DateTime midnight = local_days{year{2023} / 1 / 2};
    struct Case {
        const char* text;
        bool ok;
        // Read only when ok is true. The accepted rows may leave out the seconds or the whole
        // time, but mixed separators, impossible days, hour 24 and trailing text are refused.
        DateTime expected;
    } cases[] = {
        {"2023/01/02 00:00:00", true, midnight},
        {"2023-01-02 03:04:05", true, midnight + hours{3} + minutes{4} + seconds{5}},
        {"2023-01-02T03:04", true, midnight + hours{3} + minutes{4}},
        {"2023/1/2", true, midnight},
        {"", false, {}},
        {"garbage", false, {}},
        {"2023/02/30 00:00:00", false, {}},
        {"2023/01/02 24:00:00", false, {}},
        {"2023/01/02 10:00:00 trailing", false, {}},
        {"2023/01-02", false, {}},
    };
    for (const Case& c : cases) {
        DateTime out{};
        EXPECT_EQ(Utility::TryParseDateTime(c.text, out), c.ok) << c.text;
        // What a failed parse leaves in out is not fixed by this test.
        if (c.ok) {
            EXPECT_EQ(out, c.expected) << c.text;
        }
    }
}

TEST(UtilityTest, UnreadableDateMeansTenDaysAgo) {
    for (const char* text : {"", "not a date", "2023/13/01 00:00:00"}) {
        // The fallback depends on the current day, so it is worked out both before and after the
        // call.
        const DateTime before = Utility::Today() - std::chrono::days{10};
        const DateTime got = Utility::StringToDateTime(text);
        const DateTime after = Utility::Today() - std::chrono::days{10};
        EXPECT_TRUE(got == before || got == after) << text;  // a midnight may pass in between
    }
}

}  // namespace
}  // namespace qs
