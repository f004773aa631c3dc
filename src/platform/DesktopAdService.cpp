#include "platform/DesktopAdService.h"

#include "engine/io/Log.h"

namespace platform {

void DesktopAdService::Initialize() {
    initialized_ = true;
    engine::LogInfo("ads: desktop stand-in initialised (rewards are granted without a video)");
}

void DesktopAdService::LoadRewardedVideo(const std::string& unitId) {
    engine::LogInfo("ads: rewarded video requested for unit \"", unitId, "\"");
}

}  // namespace platform
