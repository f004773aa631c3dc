/*
 * Works out how many seconds the player was away, from a saved stamp and a later server time.
 * Stamp writes the time, Measure reads it back, and SecondsAway gives 0 unless both times are
 * valid and the stamp came from the server.
 */
#include "shell/OfflineTime.h"

#include <algorithm>
#include <chrono>

#include "core/UserData.h"
#include "engine/io/Log.h"
#include "shell/TimeServer.h"

namespace qs {

void OfflineTime::Stamp() {
    // The device time goes in first, marked as not from the server. If no valid server time
    // follows, that mark makes the next measurement 0.
    UserData::SetOfflineTime(Utility::Now());
    UserData::SetIsOfflineSaved(false);
    TimeServer::GetGoogleDateTime([](DateTime server) {
        if (!TimeServer::IsValid(server)) return;
        UserData::SetOfflineTime(server);
        UserData::SetIsOfflineSaved(true);
    });
}

int OfflineTime::SecondsAway(DateTime serverNow, DateTime stamp, bool isOfflineSaved) {
    if (!isOfflineSaved || !TimeServer::IsValid(serverNow) || !TimeServer::IsValid(stamp)) return 0;
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(serverNow - stamp).count();
    // Clamped before narrowing to int: a stamp later than the server time gives 0, and a long
    // absence stops at kMaxSeconds.
    return static_cast<int>(std::clamp<long long>(seconds, 0, kMaxSeconds));
}

void OfflineTime::Measure(std::function<void(int seconds)> answer) {
    TimeServer::GetGoogleDateTime([answer = std::move(answer)](DateTime server) {
        // Read when the server answers, not when Measure is called, so a stamp saved in between is
        // the one used.
        const DateTime stamp = UserData::GetOfflineTime();
        const bool saved = UserData::GetIsOfflineSaved();
        const int seconds = SecondsAway(server, stamp, saved);
        engine::LogInfo("offline: stamp ", Utility::DateTimeToString(stamp), saved ? " (server)" : " (device)",
                        ", server now ", Utility::DateTimeToString(server), ", ", seconds, " s away");
        if (answer) answer(seconds);
    });
}

}  // namespace qs
