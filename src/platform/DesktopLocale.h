#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The desktop's answers to "which language does the device speak" and "which country is
// the network in". Locale texts use the mobile form language[_REGION][_#Script].
class DesktopLocale {
public:
    // The first of the system's preferred locales (SDL), else LC_ALL, LC_MESSAGES, LANG;
    // empty when none names a language ("C" and "POSIX" name none).
    static std::string DeviceLocaleText();

    // A POSIX or BCP 47 locale ("zh_TW.UTF-8", "pt-BR", "zh_Hant_TW", "sr_RS@latin")
    // in the mobile form ("zh_TW_#Hant", "pt_BR", "zh_TW_#Hant", "sr_RS"); empty for C/POSIX.
    // Chinese without a script takes the one of its region (see ChineseScriptOfRegion).
    static std::string NormaliseLocale(std::string_view posix);
    // "Hans" for CN and SG, "Hant" for TW, HK and MO (upper-case regions), else empty.
    static std::string ChineseScriptOfRegion(std::string_view region);

    // The two-letter region of a locale text in lower case ("en_GB" -> "gb"), or empty.
    static std::string RegionOf(std::string_view localeText);

    // The network country: `configured` (a setting or the command line) when given and
    // non-empty, else the region of the device locale; lower case, empty when unknown.
    static std::string NetworkCountryCode(const std::optional<std::string>& configured);
};

}  // namespace platform
