/*
 * Checks a number type that keeps a float mantissa and an index counting powers of 1000, from
 * construction through arithmetic and comparison to display text. Each test runs a table of inputs
 * and expected results and shares no state with the others. Numbers are compared exactly, so
 * expected values repeat the float steps of the scaling, as in 1500.0f * 0.001f, where a plain
 * 1.5f could differ in the last bit.
 */
#include "core/UnlimitInt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace qs {
namespace {

// A mantissa and its power of 1000: {1.5f, 1} means 1500.
struct Expect {
    float number;
    int index;
};

// Both parts must match, since the same amount can be written under two indices, such as 0.5 at
// index 1 and 500 at index 0.
void ExpectValue(const UnlimitInt& v, Expect e, const std::string& label) {
    EXPECT_EQ(v.Number(), e.number) << label;
    EXPECT_EQ(v.ShortScaleIndex(), e.index) << label;
}

TEST(UnlimitIntTest, ConstructionNormalises) {
    const float inf = std::numeric_limits<float>::infinity();
    // A mantissa of 1000 or more moves up an index and one below 1 moves down, but not below index
    // 0: {0.5, 2} becomes {500, 1}, while {0.5, 0} stays.
    struct Case {
        float value;
        int index;
        Expect expect;
    } cases[] = {
        {0.0f, 0, {0.0f, 0}},
        {0.5f, 0, {0.5f, 0}},
        {0.5f, 2, {500.0f, 1}},
        {1500.0f, 0, {1500.0f * 0.001f, 1}},
        {-1500.0f, 0, {-1500.0f * 0.001f, 1}},
        {999.0f, 0, {999.0f, 0}},
        {1000.0f, 0, {1000.0f * 0.001f, 1}},
        {0.0005f, 1, {0.0005f * 1000.0f, 0}},
        {0.0005f, 3, {0.0005f * 1000.0f * 1000.0f, 1}},
        {-0.5f, 1, {-500.0f, 0}},
        {1234567.0f, 0, {1234567.0f * 0.001f * 0.001f, 2}},
        // A zero mantissa under a corrupt index goes to index 0 at once instead of stepping.
        {0.0f, INT_MAX, {0.0f, 0}},
        // Not finite: rejected as zero rather than looping for ever.
        {inf, 0, {0.0f, 0}},
        {-inf, 4, {0.0f, 0}},
        {std::nanf(""), 2, {0.0f, 0}},
        // The largest float needs many steps but ends in range.
        {std::numeric_limits<float>::max(), 0, {0, 0}},
    };
    for (const Case& c : cases) {
        const UnlimitInt v(c.value, c.index);
        const std::string label = std::to_string(c.value) + "," + std::to_string(c.index);
        // This row's expected pair is not read. The maximum is about 340 × 10^36, hence index 12,
        // and after that many rounded steps only the mantissa's range is checked.
        if (c.value == std::numeric_limits<float>::max()) {
            EXPECT_EQ(v.ShortScaleIndex(), 12) << label;
            EXPECT_GE(v.Number(), 1.0f);
            EXPECT_LT(v.Number(), 1000.0f);
            continue;
        }
        ExpectValue(v, c.expect, label);
    }
    ExpectValue(UnlimitInt::Zero, {0.0f, 0}, "Zero");
    ExpectValue(UnlimitInt(), {0.0f, 0}, "default");
}

TEST(UnlimitIntTest, ArithmeticFollowsTheStepByStepRules) {
    using U = UnlimitInt;
    // Addition brings the operand with the smaller index up to the larger: 500 + 2 m scales 500
    // twice to 0.0005 and gives 2.0005 m. Subtraction gives zero when the right side has the
    // larger index, yet may go negative when the indices are equal. A result below 1 drops an
    // index, so 1.5 k - 1 k is 0.5 k, kept as 500.
    struct Case {
        const char* label;
        UnlimitInt result;
        Expect expect;
    } cases[] = {
        {"equal indices add", U(400, 1) + U(700, 1), {1100.0f * 0.001f, 2}},
        {"smaller b scaled down once", U(5, 2) + U(300, 1), {5.0f + 300.0f * 0.001f, 2}},
        {"smaller a scaled down twice", U(500, 0) + U(2, 2), {500.0f * 0.001f * 0.001f + 2.0f, 2}},
        {"lost to precision", U(1, 3) + U(1, 0), {1.0f, 3}},
        {"int operand", U(999, 0) + 2, {1001.0f * 0.001f, 1}},
        {"b has larger index: zero", U(5, 1) - U(3, 2), {0.0f, 0}},
        {"equal indices may go negative", U(5, 1) - U(6, 1), {-1.0f, 1}},
        {"subtract to exactly zero", U(5, 1) - U(5, 1), {0.0f, 0}},
        {"borrow drops an index", U(1.5f, 1) - U(1, 1), {(1.5f - 1.0f) * 1000.0f, 0}},
        {"smaller b scaled down", U(2, 1) - U(500, 0), {2.0f - 500.0f * 0.001f, 1}},
        {"int subtrahend", U(100, 0) - 30, {70.0f, 0}},
        {"times int", U(600, 1) * 3, {1800.0f * 0.001f, 2}},
        {"times float", U(2, 1) * 0.25f, {500.0f, 0}},
        {"times big number adds indices", U(20, 1) * U(300, 2), {6000.0f * 0.001f, 4}},
        {"pow 5^5", U::Pow(U(5, 0), 5), {3125.0f * 0.001f, 1}},
        {"pow 0 is one", U::Pow(U(7, 3), 0), {1.0f, 0}},
        {"pow 1 is itself", U::Pow(U(7, 3), 1), {7.0f, 3}},
        {"negative pow is itself", U::Pow(U(7, 3), -2), {7.0f, 3}},
        {"lerp halfway", U::Lerp(U(100, 0), U(200, 0), 0.5f), {150.0f, 0}},
        {"lerp across an index", U::Lerp(U(500, 0), U(1.5f, 1), 0.5f), {(500.0f * 0.001f + 0.5f * 1.0f), 1}},
        {"lerp toward smaller index stays", U::Lerp(U(2, 1), U(900, 0), 0.7f), {2.0f, 1}},
        {"round 123.4", U::Round(U(123.4f, 0)), {120.0f, 0}},
        {"round 25 ties to 20", U::Round(U(25, 0)), {20.0f, 0}},
        {"round 35 ties to 40", U::Round(U(35, 0)), {40.0f, 0}},
        {"round 5 ties to 0", U::Round(U(5, 0)), {0.0f, 0}},
        {"round -25 ties to -20", U::Round(U(-25, 0)), {-20.0f, 0}},
        {"round 996 to 1000", U::Round(U(996, 0)), {1.0f, 1}},
        {"round leaves index 1", U::Round(U(1234, 0)), {1234.0f * 0.001f, 1}},
    };
    // The Round rows work to the nearest ten, ties to the even ten, and only at index 0: 25 is 2.5
    // tens and becomes 20, 35 becomes 40, and 996 becomes 1000, kept as {1, 1}. 1234 is already at
    // index 1 when Round gets it, so it stays 1.234 k.
    for (const Case& c : cases) ExpectValue(c.result, c.expect, c.label);
}

TEST(UnlimitIntTest, CorruptIndicesStayBounded) {
    // Index differences in the billions must finish (the scaled operand is zero long before).
    ExpectValue(UnlimitInt(1, INT_MAX) + UnlimitInt(5, 0), {1.0f, INT_MAX}, "huge + small");
    ExpectValue(UnlimitInt(5, 0) + UnlimitInt(1, INT_MAX), {1.0f, INT_MAX}, "small + huge");
    ExpectValue(UnlimitInt(1, INT_MAX) - UnlimitInt(5, 0), {1.0f, INT_MAX}, "huge - small");
    ExpectValue(UnlimitInt(900, INT_MAX), {900.0f, INT_MAX}, "no overflow");
    // The mantissa is still scaled from 2000 to 2 while the index stays put, since one more step
    // would overflow the int.
    ExpectValue(UnlimitInt(2000, INT_MAX), {2.0f, INT_MAX}, "index saturates");
    ExpectValue(UnlimitInt(2, INT_MAX) * UnlimitInt(3, INT_MAX), {6.0f, INT_MAX}, "product saturates");
    // The two indices differ by 2^32 - 1, which does not fit an int, so a plain int subtraction
    // would overflow here.
    ExpectValue(UnlimitInt(1, INT_MIN) + UnlimitInt(1, INT_MAX), {1.0f, INT_MAX}, "full range apart");
}

TEST(UnlimitIntTest, ComparisonsLookAtTheIndexFirst) {
    using U = UnlimitInt;
    // The index decides first and the mantissa only breaks a tie, so -2 k counts as greater than
    // 999. Equal values expect false from both operators.
    struct Case {
        U a, b;
        bool greater, less;
    } cases[] = {
        {U(2, 1), U(999, 0), true, false},
        {U(-2, 1), U(999, 0), true, false},  // signs are not compared across indices
        {U(999, 0), U(2, 1), false, true},
        {U(3, 2), U(2, 2), true, false},
        {U(-3, 2), U(-2, 2), false, true},
        {U(7, 1), U(7, 1), false, false},
        {U::Zero, U(0.5f, 0), false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a > c.b, c.greater) << c.a.StrValue() << " > " << c.b.StrValue();
        EXPECT_EQ(c.a < c.b, c.less) << c.a.StrValue() << " < " << c.b.StrValue();
    }
}

TEST(UnlimitIntTest, DisplayText) {
    using U = UnlimitInt;
    // Index 0 shows a whole number rounded half to even, so 2.5 gives "2" and 999.5 gives "1000".
    // Higher indices show one decimal rounded down: 999999 is 999.999 k and shows "999.9 k", and
    // -1.25 m goes down to "-1.3 m". Indices outside the suffix table print an exponent of three
    // times the index, so 20 gives e60.
    struct Case {
        U value;
        const char* text;
    } cases[] = {
        {U(0, 0), "0"},
        {U(0.5f, 0), "0"},
        {U(1.5f, 0), "2"},
        {U(2.5f, 0), "2"},
        {U(-0.4f, 0), "0"},
        {U(-2.5f, 0), "-2"},
        {U(100, 0), "100"},
        {U(999.5f, 0), "1000"},
        {U(1500, 0), "1.5 k"},
        {U(1234.5f, 0), "1.2 k"},
        {U(999999, 0), "999.9 k"},     // truncated, never rounded up
        {U(1.99999f, 1), "1.9 k"},
        {U(1, 3) + U(1, 0), "1.0 b"},
        {U(-1, 1), "-1.0 k"},
        {U(-1.25f, 2), "-1.3 m"},      // truncation is toward negative infinity
        {U(12.3f, 2), "12.3 m"},
        {U(1, 4), "1.0 t"},
        {U(1, 5), "1.0 q"},
        {U(1, 6), "1.0 aa"},
        {U(42, 10), "42.0 ee"},
        {U(999.99f, 19), "999.9 nn"},
        {U(1.2f, 20), "1.2e60"},       // beyond the suffix table
        {U(5, 1000), "5.0e3000"},
        {U(5, -1), "5.0e-3"},          // only reachable by constructing it so
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.StrValue(), c.text) << c.value.Number() << "," << c.value.ShortScaleIndex();
}

TEST(UnlimitIntTest, ShortScaleTextTable) {
    const auto& t = UnlimitInt::ShortScaleText();
    const char* expected[] = {"",     " k",  " m",  " b",  " t",  " q",  " aa", " bb", " cc", " dd",
                              " ee",  " ff", " gg", " hh", " ii", " jj", " kk", " ll", " mm", " nn"};
    // This has to stop the test on a wrong size, because the loop runs to t.size() and expected
    // holds just 20 entries.
    ASSERT_EQ(t.size(), 20u);
    for (size_t i = 0; i < t.size(); ++i) EXPECT_STREQ(t[i], expected[i]) << i;
}

}  // namespace
}  // namespace qs
