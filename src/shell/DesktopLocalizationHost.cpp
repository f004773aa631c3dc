/*
 * Answers the language manager's questions by passing them on: stored integers go to the engine's
 * settings, files to its resources, and locale and country to the platform layer. It keeps no
 * state beyond a settings reference, which must outlive it, and the country override.
 */
#include "shell/DesktopLocalizationHost.h"

#include <utility>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "platform/DesktopLocale.h"

namespace qs {

DesktopLocalizationHost::DesktopLocalizationHost(engine::Settings& settingsIn, std::optional<std::string> country)
    : settings(settingsIn), countryOverride(std::move(country)) {}

int DesktopLocalizationHost::GetStoredInt(std::string_view key, int fallback) { return settings.GetInt(key, fallback); }
void DesktopLocalizationHost::SetStoredInt(std::string_view key, int value) { settings.SetInt(key, value); }
void DesktopLocalizationHost::FlushStored() { settings.Flush(); }

std::optional<std::string> DesktopLocalizationHost::LoadTextResource(std::string_view name) {
    engine::TextResource resource = engine::Resources::LoadText(name);
    if (!resource.ok) {
        engine::LogError("resource ", name, ": ", resource.error);
        return std::nullopt;
    }
    // The text is a member of a local, which a return would copy without the explicit move.
    return std::move(resource.text);
}

std::string DesktopLocalizationHost::DeviceLocaleText() { return platform::DesktopLocale::DeviceLocaleText(); }

// The first non-empty source wins: an empty override falls through to the stored text, and an
// empty stored text to std::nullopt.
std::string DesktopLocalizationHost::NetworkCountryCode() {
    if (countryOverride && !countryOverride->empty())
        return platform::DesktopLocale::NetworkCountryCode(countryOverride);
    const std::string stored = settings.GetString(kCountrySetting);
    if (!stored.empty()) return platform::DesktopLocale::NetworkCountryCode(stored);
    return platform::DesktopLocale::NetworkCountryCode(std::nullopt);
}

}  // namespace qs
