#pragma once

#include <functional>
#include <string>

namespace platform {

// Hands a URL (a web page, a mailto: link) to the system's browser or mail program. Tests
// replace the opener to see what would be opened.
class UrlOpener {
public:
    static bool Open(const std::string& url);
    // The operating system's name as the help mail reports it ("Linux", "Android").
    static std::string SystemName();
    static inline std::function<bool(const std::string&)> replacement;
};

}  // namespace platform
