/*
 * Answers the rewarded-video calls without any video: requests are only logged, and Show goes
 * straight to the failedToShow event.
 */
#include "platform/DesktopAdService.h"

#include "engine/io/Log.h"

namespace platform {

void DesktopAdService::Initialize(std::function<void(const std::vector<AdAdapterStatus>&)> done) {
    initialized_ = true;
    engine::LogInfo("ads: desktop stand-in initialised (rewards are granted without a video)");
    // Reports an empty adapter list before Initialize returns.
    if (done) done({});
}

void DesktopAdService::LoadRewardedVideo(const std::string& unitId) {
    engine::LogInfo("ads: rewarded video requested for unit \"", unitId, "\"");
}

void DesktopAdService::Show() {
    if (events_.failedToShow) events_.failedToShow("no videos on this platform");
}

}  // namespace platform
