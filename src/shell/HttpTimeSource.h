#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/TimeServer.h"

namespace engine {
class World;
}

namespace qs {

// The time server's networked source: the "date" header of a web server's answer, read off
// the main thread. Any failure (no answer within the time-outs, no header, a header that does
// not read exactly) answers TimeServer::FailedTime() and is logged.
class HttpTimeSource final : public TimeServer::Source {
public:
    HttpTimeSource(engine::World& world, std::string url) : world_(world), url_(std::move(url)) {}
    void Request(std::function<void(DateTime)> answer) override;

    // "Tue, 15 Nov 1994 08:12:31 GMT" as universal seconds; nothing for any other text.
    static std::optional<std::chrono::sys_seconds> ParseDateHeader(std::string_view text);
    // Universal time in the device's local time zone.
    static DateTime ToLocal(std::chrono::sys_seconds utc);

private:
    engine::World& world_;
    std::string url_;
};

}  // namespace qs
