#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Behaviour.h"
#include "shell/AppTrackingTransparency.h"

namespace qs {

// The loading scene's receiver of tracking-consent answers. It must be created before
// LoadingSceneManager, which asks through Instance.
class AppTrackingAuthorization : public engine::Behaviour {
public:
    using AuthorizationStatus = AppTrackingTransparency::AuthorizationStatus;

    static inline AppTrackingAuthorization* Instance = nullptr;
    // The answer handler of the last request.
    std::function<void(AuthorizationStatus)> onStatusAction;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // Stores `onStatus` and asks the consent service; the answer arrives through one of the
    // two callbacks below (possibly before this returns).
    void RequestAppTrackingAuthorization(std::function<void(AuthorizationStatus)> onStatus);
    // The iOS service's answer: JSON {"statusCode": n}. Malformed answers are logged and dropped.
    void DoOnCallBackAuthorization(std::string_view myStatusData);
    // Other platforms' answer as a plain status number.
    void OnCallBackAuthorizationForNoneIOS(int myStatus);
};

}  // namespace qs
