#pragma once

#include <string>

namespace platform {

// The rewarded-video advertising SDK. The game-side manager builds its calling protocol on
// this; only start-up's part is here: initialise the SDK and start loading the first video.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void Initialize() = 0;
    virtual void LoadRewardedVideo(const std::string& unitId) = 0;
    virtual bool IsInitialized() const = 0;
};

}  // namespace platform
