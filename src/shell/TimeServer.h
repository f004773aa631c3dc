#pragma once

#include <functional>
#include <memory>

#include "core/Utility.h"

namespace qs {

// The current time from a time server, so that rewards for time away do not depend on the
// device clock. A source answers through a callback (at once or later; never blocking the
// frame); a failed request answers 1900-01-01, and callers take a year after 2000 as a valid
// answer. Until a networked source is set the stand-in answers the system clock (which the
// run's clock offset shifts), so time away works offline on desktop.
class TimeServer {
public:
    class Source {
    public:
        virtual ~Source() = default;
        virtual void Request(std::function<void(DateTime)> answer) = 0;
    };

    // The answer of a failed request.
    static DateTime FailedTime();
    static bool IsValid(DateTime time);

    // Asks the source for the time; `answer` runs with it (or FailedTime()).
    static void GetGoogleDateTime(std::function<void(DateTime)> answer);

    // Replaces the source (nullptr: the system-clock stand-in again).
    static void SetSource(std::unique_ptr<Source> source);
};

}  // namespace qs
