#pragma once

#include <functional>

#include "core/Utility.h"

namespace qs {

// The stored moment the player left ("OfflineTime", with "IsOfflineSaved" telling whether it is
// a server time) and the time away measured against it. Stamp and reading use one clock: a
// server stamp is only ever compared with a server reading; a stamp the device clock had to
// make (the server did not answer) pays nothing, so moving the device clock forward earns no
// gold. Time away is bounded to 0 .. kMaxSeconds.
class OfflineTime {
public:
    static constexpr int kMaxSeconds = 4 * 3600;

    // Stores now as the moment the player left: the server's time when it answers (flag 1),
    // the device clock otherwise (flag 0). The device clock is written first, so a stamp made
    // while the program ends is never missing.
    static void Stamp();
    // Whole seconds away between a stamp and a server reading, bounded; 0 when either side
    // is not a server time.
    static int SecondsAway(DateTime serverNow, DateTime stamp, bool isOfflineSaved);
    // Reads the server time and answers the seconds away since the stored stamp.
    static void Measure(std::function<void(int seconds)> answer);
};

}  // namespace qs
