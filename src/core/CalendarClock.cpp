/*
 * Each reading starts in UtcNow, which adds one process-wide offset to the system clock or to a
 * substitute source. UnixNow and LocalNow derive from it, so a shift or substitute reaches all
 * three.
 */
#include "core/CalendarClock.h"

namespace qs {
namespace {

double offsetSeconds = 0.0;
std::function<CalendarClock::TimePoint()>& Source() {
    static std::function<CalendarClock::TimePoint()> source;
    return source;
}

}  // namespace

CalendarClock::TimePoint CalendarClock::UtcNow() {
    const TimePoint real = Source() ? Source()() : std::chrono::system_clock::now();
    return real + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                      std::chrono::duration<double>(offsetSeconds));
}

std::time_t CalendarClock::UnixNow() { return std::chrono::system_clock::to_time_t(UtcNow()); }

DateTime CalendarClock::LocalNow() {
    using namespace std::chrono;
    const std::time_t now = UnixNow();
    std::tm lt{};
    localtime_r(&now, &lt);
    // std::tm counts years from 1900 and months from 0, while the calendar types take real
    // numbers: tm_year 124 with tm_mon 2 becomes March 2024.
    const year_month_day ymd{year{lt.tm_year + 1900}, month{static_cast<unsigned>(lt.tm_mon + 1)},
                             day{static_cast<unsigned>(lt.tm_mday)}};
    return local_days{ymd} + hours{lt.tm_hour} + minutes{lt.tm_min} + seconds{lt.tm_sec};
}

void CalendarClock::SetOffsetSeconds(double seconds) { offsetSeconds = seconds; }
double CalendarClock::OffsetSeconds() { return offsetSeconds; }
void CalendarClock::SetSource(std::function<TimePoint()> source) { Source() = std::move(source); }

}  // namespace qs
