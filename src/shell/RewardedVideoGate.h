#pragma once

#include <functional>
#include <string_view>

namespace qs {

// The one way lobby and battle features offer a rewarded video and reach the gem page of the
// gold shop, so every feature follows the same protocol. On desktop (an "other platform") a
// video's reward is granted at once; the phone path plays a video first.
class RewardedVideoGate {
public:
    // Offers the video of `feature` (a short name for the log); `onReward` runs at most once,
    // only when the video was watched to the end.
    static void Show(std::string_view feature, std::function<void()> onReward);
    // Whether a gem page can be opened (the gold shop is part of the game).
    static bool HasGemShop();
    static void OpenGemShop();
    // Set by the scene when the gold shop exists.
    static inline std::function<void()> openGemShop;
};

}  // namespace qs
