/*
 * Pins down the seeded generator's contract: equal seeds repeat a sequence, integer ranges leave
 * out their upper end, and float results may touch both ends.
 */
#include <set>

#include <gtest/gtest.h>

#include "engine/runtime/Random.h"

namespace engine {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float va = a.Value();
        EXPECT_EQ(va, b.Value());
        differs |= va != c.Value();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, RangesKeepTheirEnds) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        const float f = r.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        const float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        const glm::vec2 p = r.InsideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    }
    // Range(-2, 3) can give -2, -1, 0, 1 and 2, so five distinct values.
    EXPECT_EQ(seen.size(), 5u) << "every integer of the range turns up";
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(5, 1), 5);
}

}  // namespace
}  // namespace engine
