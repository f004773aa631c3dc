/*
 * Forwards status queries and consent requests to one replaceable service, created on first use,
 * and routes its answer to the scene's receiver.
 */
#include "shell/AppTrackingTransparency.h"

#include "platform/DesktopTrackingConsent.h"
#include "shell/AppTrackingAuthorization.h"

namespace qs {

namespace {
std::unique_ptr<platform::TrackingConsent>& ServicePtr() {
    static std::unique_ptr<platform::TrackingConsent> service;
    return service;
}
}  // namespace

platform::TrackingConsent& AppTrackingTransparency::Service() {
    auto& p = ServicePtr();
    if (!p) p = std::make_unique<platform::DesktopTrackingConsent>();
    return *p;
}

void AppTrackingTransparency::SetService(std::unique_ptr<platform::TrackingConsent> service) {
    ServicePtr() = std::move(service);
}

AppTrackingTransparency::AuthorizationStatus AppTrackingTransparency::status() { return Service().Status(); }

void AppTrackingTransparency::RequestAppTrackingAuthorization() {
    Service().RequestAuthorization([](AuthorizationStatus answer) {
        // The receiver is looked up when the answer arrives, not when it was asked for: if the
        // scene has gone by then, the answer is dropped.
        if (AppTrackingAuthorization* receiver = AppTrackingAuthorization::Instance)
            receiver->OnCallBackAuthorizationForNoneIOS(static_cast<int>(answer));
    });
}

}  // namespace qs
