#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The games-services SDK: sign-in, leaderboard and achievement reports. Answers arrive later,
// on the main thread, from Poll (or never, as a platform's may).
class GamesService {
public:
    virtual ~GamesService() = default;
    // Configures the client (saved games on) and makes it the active social platform.
    virtual void Initialize(bool savedGames) = 0;
    virtual bool IsInitialized() const = 0;
    // Whether the local player is signed in.
    virtual bool IsAuthenticated() const = 0;
    // Asks the local player to sign in; `onResult` hears the platform's answer, if it gives one.
    virtual void Authenticate(std::function<void(bool signedIn)> onResult) = 0;
    // Reports the achievement at 100 % progress; the callback (may be empty) hears whether the
    // service took it.
    virtual void ReportProgress(const std::string& achievementId, std::function<void(bool)> callback) = 0;
    // Reports a score to a leaderboard; the callback (may be empty) hears whether it was taken.
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId, std::function<void(bool)> callback) = 0;
    // Hands over the answers that are due. Called once a frame.
    virtual void Poll() {}
};

}  // namespace platform
