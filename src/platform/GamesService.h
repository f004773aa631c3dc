#pragma once

#include <functional>

namespace platform {

// The games-services SDK (sign-in, saved games, leaderboard, achievements). Start-up only
// configures it; the rest arrives with the cloud-save and social features.
class GamesService {
public:
    virtual ~GamesService() = default;
    // Configures the client (saved games on) and makes it the active social platform.
    virtual void Initialize(bool savedGames) = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace platform
