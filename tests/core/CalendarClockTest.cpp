#include <gtest/gtest.h>

#include <chrono>

#include "core/CalendarClock.h"
#include "core/Utility.h"

namespace qs {
namespace {

using namespace std::chrono;

class CalendarClockTest : public ::testing::Test {
protected:
    // 2026-03-01 23:30:00 UTC.
    const CalendarClock::TimePoint fixed = sys_days{year{2026} / 3 / 1} + hours{23} + minutes{30};
    void SetUp() override {
        CalendarClock::SetSource([this] { return fixed; });
    }
    void TearDown() override {
        CalendarClock::SetSource(nullptr);
        CalendarClock::SetOffsetSeconds(0.0);
    }
};

// Every reading moves by the offset, forwards and back, across a day and a month boundary;
// the device's local reading (what the game's rules use) moves by exactly the same amount.
TEST_F(CalendarClockTest, EveryReadingMovesByTheOffset) {
    const DateTime localBase = CalendarClock::LocalNow();
    EXPECT_EQ(Utility::Now(), localBase);
    for (const double offset : {0.0, 3600.0, 86400.0, -86400.0 * 40, 1.5}) {
        SCOPED_TRACE(offset);
        CalendarClock::SetOffsetSeconds(offset);
        EXPECT_DOUBLE_EQ(CalendarClock::OffsetSeconds(), offset);
        EXPECT_EQ(CalendarClock::UtcNow() - fixed, duration_cast<system_clock::duration>(duration<double>(offset)));
        const auto whole = seconds{static_cast<long long>(offset)};
        EXPECT_EQ(CalendarClock::UnixNow(), system_clock::to_time_t(fixed) + whole.count());
        EXPECT_EQ(Utility::Now() - localBase, whole);
        EXPECT_EQ(Utility::Today(), floor<days>(Utility::Now()));
    }
}

TEST_F(CalendarClockTest, WithoutASourceItIsTheSystemClock) {
    CalendarClock::SetSource(nullptr);
    CalendarClock::SetOffsetSeconds(-7200.0);
    const auto gap = system_clock::now() - hours{2} - CalendarClock::UtcNow();
    EXPECT_LT(abs(duration_cast<milliseconds>(gap)).count(), 1000);
}

}  // namespace
}  // namespace qs
