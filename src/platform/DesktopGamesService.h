#pragma once

#include <string>
#include <vector>

#include "platform/GamesService.h"

namespace platform {

// Desktop: logs and remembers that it was configured. Nobody is signed in unless told
// (SetAuthenticated); reports made while signed in are kept in order.
class DesktopGamesService final : public GamesService {
public:
    void Initialize(bool savedGames) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsAuthenticated() const override { return authenticated_; }
    void ReportProgress(const std::string& achievementId, std::function<void(bool)> callback) override;

    void SetAuthenticated(bool on) { authenticated_ = on; }
    const std::vector<std::string>& ReportedAchievements() const { return reported_; }

private:
    bool initialized_ = false;
    bool authenticated_ = false;
    std::vector<std::string> reported_;
};

}  // namespace platform
