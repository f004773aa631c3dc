#pragma once

#include <functional>
#include <string>

namespace platform {

// The games-services SDK (sign-in, saved games, leaderboard, achievements). Start-up only
// configures it; the rest arrives with the cloud-save and social features.
class GamesService {
public:
    virtual ~GamesService() = default;
    // Configures the client (saved games on) and makes it the active social platform.
    virtual void Initialize(bool savedGames) = 0;
    virtual bool IsInitialized() const = 0;
    // Whether the local player is signed in.
    virtual bool IsAuthenticated() const = 0;
    // Reports the achievement at 100 % progress; the callback (may be empty) hears whether the
    // service took it.
    virtual void ReportProgress(const std::string& achievementId, std::function<void(bool)> callback) = 0;
};

}  // namespace platform
