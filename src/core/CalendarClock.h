#pragma once

#include <chrono>
#include <ctime>
#include <functional>

#include "core/Utility.h"

namespace qs {

// The calendar clock: the one source of the date and time of day for everything the game
// decides by the calendar (daily periods, cool-downs, offline time, boosts' end times, the
// desktop stand-in of the server time). It is the system clock shifted by an offset
// (--clock-offset), so those rules can be checked without waiting. Game time (engine Time)
// never reads it; log and analytics stamps and the names of set-aside records keep the real time.
class CalendarClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Now in UTC, shifted.
    static TimePoint UtcNow();
    // Now as seconds since 1970 (UTC), shifted.
    static std::time_t UnixNow();
    // Now in the device's local time, shifted, to the second.
    static DateTime LocalNow();

    // The shift, in seconds (negative: back in time). 0 unless set.
    static void SetOffsetSeconds(double seconds);
    static double OffsetSeconds();
    // Tests: the unshifted reading comes from `source` instead of the system clock; an empty
    // function goes back to the system clock.
    static void SetSource(std::function<TimePoint()> source);
};

}  // namespace qs
