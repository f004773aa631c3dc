#include "shell/HttpTimeSource.h"

#include <algorithm>
#include <array>
#include <ctime>

#include "engine/io/Log.h"
#include "shell/NetworkRequests.h"

namespace qs {

namespace {

constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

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

std::optional<std::chrono::sys_seconds> HttpTimeSource::ParseDateHeader(std::string_view t) {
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
    if (hh > 23 || mm > 59 || ss > 60) return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(monthName - kMonths.begin() + 1)},
                              day{static_cast<unsigned>(d)}};
    if (!date.ok()) return std::nullopt;
    const sys_days days{date};
    // The named weekday must be the date's.
    if (weekday{days}.c_encoding() != static_cast<unsigned>(dayName - kDays.begin())) return std::nullopt;
    return days + hours(hh) + minutes(mm) + seconds(ss);
}

DateTime HttpTimeSource::ToLocal(std::chrono::sys_seconds utc) {
    const std::time_t t = utc.time_since_epoch().count();
    std::tm local{};
    localtime_r(&t, &local);
    using namespace std::chrono;
    const local_days day{year{local.tm_year + 1900} / month{static_cast<unsigned>(local.tm_mon + 1)} /
                         std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    return day + hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
}

void HttpTimeSource::Request(std::function<void(DateTime)> answer) {
    platform::HttpRequest request;
    request.url = url_;
    request.maxBodyBytes = 256 * 1024;
    NetworkRequests::Instance(world_).Send(std::move(request), [answer = std::move(answer)](
                                                                    const platform::HttpResponse& response) {
        std::optional<std::chrono::sys_seconds> utc;
        if (response.ok) {
            const auto date = response.headers.find("date");
            if (date != response.headers.end()) utc = ParseDateHeader(date->second);
        }
        if (!utc) {
            engine::LogWarning("Server Time Get Failed: ", response.ok ? "no readable date header" : response.error);
            if (answer) answer(TimeServer::FailedTime());
            return;
        }
        if (answer) answer(ToLocal(*utc));
    });
}

}  // namespace qs
