#pragma once

#include <optional>
#include <string>

#include "core/LocalizationHost.h"
#include "engine/io/Settings.h"

namespace qs {

// The language manager's desktop world: stored settings from the engine's store, language
// files from the game's resources, the device language from the system's preferred locales
// (then LC_ALL / LC_MESSAGES / LANG), and the network country from, in order, the command
// line (`--country`), the stored text setting "NetworkCountryCode", or the locale's region.
class DesktopLocalizationHost : public LocalizationHost {
public:
    static constexpr std::string_view kCountrySetting = "NetworkCountryCode";

    DesktopLocalizationHost(engine::Settings& settings, std::optional<std::string> countryOverride);

    int GetStoredInt(std::string_view key, int fallback) override;
    void SetStoredInt(std::string_view key, int value) override;
    void FlushStored() override;
    std::optional<std::string> LoadTextResource(std::string_view name) override;
    std::string DeviceLocaleText() override;
    std::string NetworkCountryCode() override;

private:
    engine::Settings& settings;
    std::optional<std::string> countryOverride;
};

}  // namespace qs
