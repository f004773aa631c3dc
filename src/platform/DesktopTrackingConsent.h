#pragma once

#include "platform/TrackingConsent.h"

namespace platform {

// Desktop: no tracking consent exists, so the answer is always notDetermined, given at once.
class DesktopTrackingConsent final : public TrackingConsent {
public:
    void RequestAuthorization(Handler onStatus) override;
    AuthorizationStatus Status() const override { return AuthorizationStatus::notDetermined; }
};

}  // namespace platform
