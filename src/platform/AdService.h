#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// What the SDK reports about one mediation adapter when it has initialised.
struct AdAdapterStatus {
    std::string name;
    std::string state;
    std::string description;
};

// The SDK's answers about the rewarded video it holds. They may come at any moment of a frame
// (a real SDK calls back from its own loop), so the game-side manager defers what changes the
// game's state to the end of the frame.
struct AdEvents {
    std::function<void(const std::string& info)> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void(const std::string& message)> failedToShow;
    std::function<void()> earnedReward;
    std::function<void()> closed;
};

// The rewarded-video advertising SDK: initialise, load one video for a unit, ask whether it is
// loaded, show it. A new load replaces the video held before.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void Initialize(std::function<void(const std::vector<AdAdapterStatus>&)> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetEvents(AdEvents events) = 0;
    virtual void LoadRewardedVideo(const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

}  // namespace platform
