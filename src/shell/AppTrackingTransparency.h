#pragma once

#include <memory>

#include "platform/TrackingConsent.h"

namespace qs {

// The operating system's tracking-consent request, as the game sees it. Platforms without
// tracking consent answer notDetermined at once through the scene's AppTrackingAuthorization.
class AppTrackingTransparency {
public:
    using AuthorizationStatus = platform::TrackingConsent::AuthorizationStatus;

    static AuthorizationStatus status();
    static AuthorizationStatus DoGetAppTrackingAuthorizationStatus() { return status(); }

    // Asks the consent service; the answer goes to AppTrackingAuthorization::Instance's handler.
    static void RequestAppTrackingAuthorization();

    // The consent service in use (the desktop one unless replaced, e.g. by tests).
    static platform::TrackingConsent& Service();
    static void SetService(std::unique_ptr<platform::TrackingConsent> service);
};

}  // namespace qs
