#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reading the parts of an HTTP answer the game looks at. Everything here is hostile input: no
// text makes these read out of bounds, grow without limit or throw.
class HttpAnswer {
public:
    static constexpr std::size_t kMaxHeaders = 100;
    static constexpr std::size_t kMaxHeaderValue = 1024;

    // One header line as the transfer delivers it ("Name: value\r\n"): the name in lower case,
    // the value without surrounding blanks, cut at kMaxHeaderValue; lines without a colon and
    // lines beyond kMaxHeaders names are ignored.
    static void AddHeaderLine(std::map<std::string, std::string>& headers, std::string_view line);
    // Exactly "ddd, dd MMM yyyy HH:mm:ss GMT" (the weekday must be the date's) as universal
    // seconds; nothing for any other text.
    static std::optional<std::chrono::sys_seconds> ParseDateHeader(std::string_view text);
};

}  // namespace platform
