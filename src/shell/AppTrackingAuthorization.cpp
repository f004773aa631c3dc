/*
 * Hands a tracking-consent answer, arriving as JSON or as a plain number, to the handler stored by
 * the last request.
 */
#include "shell/AppTrackingAuthorization.h"

#include "engine/io/Log.h"

namespace qs {

void AppTrackingAuthorization::RequestAppTrackingAuthorization(std::function<void(AuthorizationStatus)> onStatus) {
    // Stored before asking, because the answer may come during the call below.
    onStatusAction = std::move(onStatus);
    AppTrackingTransparency::RequestAppTrackingAuthorization();
}

void AppTrackingAuthorization::DoOnCallBackAuthorization(std::string_view myStatusData) {
    const auto status = platform::TrackingConsent::ParseCallbackData(myStatusData);
    if (!status) {
        engine::LogWarning("tracking consent: unreadable answer \"", myStatusData, "\"");
        return;
    }
    if (onStatusAction) onStatusAction(*status);
}

void AppTrackingAuthorization::OnCallBackAuthorizationForNoneIOS(int myStatus) {
    // Checked before the cast, so the handler only sees statuses 0 to 3; a 4 is logged and
    // dropped.
    if (myStatus < 0 || myStatus > 3) {
        engine::LogWarning("tracking consent: unknown status ", myStatus);
        return;
    }
    if (onStatusAction) onStatusAction(static_cast<AuthorizationStatus>(myStatus));
}

}  // namespace qs
