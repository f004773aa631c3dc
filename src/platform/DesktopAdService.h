#pragma once

#include "platform/AdService.h"

namespace platform {

// Desktop: there are no videos (the game grants rewards at once on this platform); it records
// the calls in the log, reports itself initialised and never holds a loaded video.
class DesktopAdService final : public AdService {
public:
    void Initialize(std::function<void(const std::vector<AdAdapterStatus>&)> done) override;
    bool IsInitialized() const override { return initialized_; }
    void SetEvents(AdEvents events) override { events_ = std::move(events); }
    void LoadRewardedVideo(const std::string& unitId) override;
    bool IsLoaded() const override { return false; }
    void Show() override;

private:
    bool initialized_ = false;
    AdEvents events_;
};

}  // namespace platform
