#pragma once

#include "platform/AdService.h"

namespace platform {

// Desktop: there are no ads; it records the calls in the log and reports itself initialised.
class DesktopAdService final : public AdService {
public:
    void Initialize() override;
    void LoadRewardedVideo(const std::string& unitId) override;
    bool IsInitialized() const override { return initialized_; }

private:
    bool initialized_ = false;
};

}  // namespace platform
