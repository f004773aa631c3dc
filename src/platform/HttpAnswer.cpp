/*
 * Turns header text into map entries and a strictly formed date into a time point. Neither
 * function keeps state, and unusable input ends in an early return: the line is dropped, or the
 * date gives nullopt.
 */
#include "platform/HttpAnswer.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {

namespace {

// The position is the weekday number with Sunday as 0, matching weekday::c_encoding below, so the
// order must stay.
constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Takes exactly n decimal digits; a sign or blank fails. After a failure `out` may hold a partial
// number.
bool Digits(std::string_view s, size_t at, size_t n, int& out) {
    if (at + n > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<std::chrono::sys_seconds> HttpAnswer::ParseDateHeader(std::string_view t) {
    using namespace std::chrono;
    // Exactly "ddd, dd MMM yyyy HH:mm:ss GMT": 29 characters.
    if (t.size() != 29 || t.substr(3, 2) != ", " || t[7] != ' ' || t[11] != ' ' || t[16] != ' ' || t[19] != ':' ||
        t[22] != ':' || t.substr(25) != " GMT")
        return std::nullopt;
    const auto dayName = std::find(kDays.begin(), kDays.end(), t.substr(0, 3));
    const auto monthName = std::find(kMonths.begin(), kMonths.end(), t.substr(8, 3));
    int d = 0, y = 0, hh = 0, mm = 0, ss = 0;
    if (dayName == kDays.end() || monthName == kMonths.end() || !Digits(t, 5, 2, d) || !Digits(t, 12, 4, y) ||
        !Digits(t, 17, 2, hh) || !Digits(t, 20, 2, mm) || !Digits(t, 23, 2, ss))
        return std::nullopt;
    // Second 60 is let through for leap seconds and carries over: 23:59:60 becomes 00:00:00 of the
    // next day.
    if (hh > 23 || mm > 59 || ss > 60) return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(monthName - kMonths.begin() + 1)},
                              day{static_cast<unsigned>(d)}};
    // Must come before the conversion to sys_days, which would roll 30 Feb over into March.
    if (!date.ok()) return std::nullopt;
    const sys_days days{date};
    // The named weekday must be the date's.
    if (weekday{days}.c_encoding() != static_cast<unsigned>(dayName - kDays.begin())) return std::nullopt;
    return days + hours(hh) + minutes(mm) + seconds(ss);
}

void HttpAnswer::AddHeaderLine(std::map<std::string, std::string>& headers, std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    std::string name(line.substr(0, colon));
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // A full map still takes a new value for a name it already holds; a repeated header keeps its
    // last value.
    if (headers.size() >= kMaxHeaders && !headers.count(name)) return;
    // Blanks and line ends off both ends, also after the cut (a blank-only value is empty).
    std::string_view value = line.substr(colon + 1);
    constexpr std::string_view kBlank = " \t\r\n";
    auto trim = [&](std::string_view v) {
        const auto first = v.find_first_not_of(kBlank);
        if (first == std::string_view::npos) return std::string_view();
        return v.substr(first, v.find_last_not_of(kBlank) - first + 1);
    };
    value = trim(trim(value).substr(0, kMaxHeaderValue));
    headers[name] = std::string(value);
}

}  // namespace platform
