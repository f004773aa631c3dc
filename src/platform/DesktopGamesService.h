#pragma once

#include "platform/GamesService.h"

namespace platform {

// Desktop: logs and remembers that it was configured.
class DesktopGamesService final : public GamesService {
public:
    void Initialize(bool savedGames) override;
    bool IsInitialized() const override { return initialized_; }

private:
    bool initialized_ = false;
};

}  // namespace platform
