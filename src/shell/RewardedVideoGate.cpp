/*
 * Grants a video's reward within the call, without playing anything, and forwards gem shop
 * requests to openGemShop, doing nothing while that is unset.
 */
#include "shell/RewardedVideoGate.h"

#include "engine/io/Log.h"

namespace qs {

void RewardedVideoGate::Show(std::string_view feature, std::function<void()> onReward) {
    engine::LogInfo("rewarded video for ", feature, ": granted (no video service on this platform)");
    if (onReward) onReward();
}

bool RewardedVideoGate::HasGemShop() { return static_cast<bool>(openGemShop); }

void RewardedVideoGate::OpenGemShop() {
    if (openGemShop) openGemShop();
}

}  // namespace qs
