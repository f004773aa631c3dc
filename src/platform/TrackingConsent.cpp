/*
 * Turns consent statuses into names, and the consent service's JSON answer into a status.
 */
#include "platform/TrackingConsent.h"

#include <nlohmann/json.hpp>

namespace platform {

const char* TrackingConsent::StatusName(AuthorizationStatus status) {
    switch (status) {
        case AuthorizationStatus::notDetermined: return "notDetermined";
        case AuthorizationStatus::restricted: return "restricted";
        case AuthorizationStatus::denied: return "denied";
        case AuthorizationStatus::authorized: return "authorized";
    }
    return "unknown";
}

// Text that is not JSON parses to a discarded value and fails the object check, so nothing is
// thrown for it. The code must be a whole number: 3 gives authorized, while 3.0, "3" and 4 give
// nothing.
std::optional<TrackingConsent::AuthorizationStatus> TrackingConsent::ParseCallbackData(std::string_view json) {
    const auto doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    const auto it = doc.find("statusCode");
    if (it == doc.end() || !it->is_number_integer()) return std::nullopt;
    const auto code = it->get<long long>();
    if (code < 0 || code > 3) return std::nullopt;
    return static_cast<AuthorizationStatus>(code);
}

}  // namespace platform
