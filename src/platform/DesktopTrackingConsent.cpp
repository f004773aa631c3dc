/*
 * Answers the consent request before RequestAuthorization returns; an empty handler is skipped.
 */
#include "platform/DesktopTrackingConsent.h"

namespace platform {

void DesktopTrackingConsent::RequestAuthorization(Handler onStatus) {
    if (onStatus) onStatus(AuthorizationStatus::notDetermined);
}

}  // namespace platform
