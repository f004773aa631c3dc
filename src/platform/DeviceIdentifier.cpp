/*
 * Hands out one identifier, read from the stored settings or made and stored there on first use.
 * Without current settings, a function-local string keeps it instead.
 */
#include "platform/DeviceIdentifier.h"

#include <cstdio>
#include <random>

#include "engine/io/Settings.h"

namespace platform {

namespace {

std::string MakeIdentifier() {
    std::random_device entropy;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        // %08x pads with zeros, so 0x1f becomes "0000001f" and the four parts add up to 32 digits.
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(entropy()));
        id += part;
    }
    return id;
}

}  // namespace

std::string DeviceIdentifier::Get() {
    static std::string runOnly;
    engine::Settings* settings = engine::Settings::Current();
    if (!settings) {
        if (runOnly.empty()) runOnly = MakeIdentifier();
        return runOnly;
    }
    std::string id = settings->GetString(kSetting);
    if (id.empty()) {
        id = MakeIdentifier();
        settings->SetString(kSetting, id);
        settings->Flush();
    }
    return id;
}

}  // namespace platform
