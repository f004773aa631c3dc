/*
 * Gets the time by sending an HTTP request and reading the "date" header of the answer, not its
 * body. Request turns the header into universal seconds, converts those to local time and hands
 * the result to the caller's callback, or the failed time when no date could be read.
 */
#include "shell/HttpTimeSource.h"

#include <ctime>

#include "engine/io/Log.h"
#include "platform/HttpAnswer.h"
#include "shell/NetworkRequests.h"

namespace qs {

std::optional<std::chrono::sys_seconds> HttpTimeSource::ParseDateHeader(std::string_view t) {
    return platform::HttpAnswer::ParseDateHeader(t);
}

DateTime HttpTimeSource::ToLocal(std::chrono::sys_seconds utc) {
    const std::time_t t = utc.time_since_epoch().count();
    std::tm local{};
    localtime_r(&t, &local);
    using namespace std::chrono;
    // tm_year counts from 1900 and tm_mon from 0, so 94 and 10 become November 1994.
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
        // A failed request, a missing header and an unreadable date all leave utc empty, so this
        // one branch answers for all three.
        if (!utc) {
            engine::LogWarning("Server Time Get Failed: ", response.ok ? "no readable date header" : response.error);
            if (answer) answer(TimeServer::FailedTime());
            return;
        }
        if (answer) answer(ToLocal(*utc));
    });
}

}  // namespace qs
