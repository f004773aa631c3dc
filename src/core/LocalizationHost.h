#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qs {

// What the language manager needs from the outside world: the stored key-value settings,
// the text resources and the device's locale. The app supplies the desktop (or mobile)
// implementation; tests supply a fake. All calls happen on the main thread.
class LocalizationHost {
public:
    virtual ~LocalizationHost() = default;

    // Stored int setting, or `fallback` when the key is absent.
    virtual int GetStoredInt(std::string_view key, int fallback) = 0;
    virtual void SetStoredInt(std::string_view key, int value) = 0;
    // Writes the stored settings to disk now.
    virtual void FlushStored() = 0;

    // The text resource by its name without extension (for example "LanguageXML/vantor_en"),
    // or nothing when it does not exist or cannot be read.
    virtual std::optional<std::string> LoadTextResource(std::string_view name) = 0;

    // The device's locale as text in the form language[_REGION][_#Script] (for example
    // "en_US", "zh_TW_#Hant"); empty when unknown.
    virtual std::string DeviceLocaleText() = 0;
    // The mobile network's ISO country code, lower case; empty when there is none.
    // Asked anew on every call.
    virtual std::string NetworkCountryCode() = 0;
};

}  // namespace qs
