#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace platform {

// The operating system's ad-tracking consent request. Only iOS asks; every other platform
// answers notDetermined at once.
class TrackingConsent {
public:
    enum class AuthorizationStatus { notDetermined = 0, restricted = 1, denied = 2, authorized = 3 };
    using Handler = std::function<void(AuthorizationStatus)>;

    virtual ~TrackingConsent() = default;
    // Asks for consent; `onStatus` runs on the main thread with the answer (possibly before
    // this returns).
    virtual void RequestAuthorization(Handler onStatus) = 0;
    virtual AuthorizationStatus Status() const = 0;

    static const char* StatusName(AuthorizationStatus status);
    // The consent service's JSON answer {"statusCode": n}; nullopt when it is not that shape
    // or the code is outside 0..3.
    static std::optional<AuthorizationStatus> ParseCallbackData(std::string_view json);
};

}  // namespace platform
