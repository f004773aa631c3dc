#pragma once

#include "core/StoredSettings.h"
#include "engine/io/Settings.h"

namespace qs {

// The engine's settings store as the game's managers see it. `settings` must outlive it.
class EngineStoredSettings : public StoredSettings {
public:
    explicit EngineStoredSettings(engine::Settings& settingsIn) : settings(settingsIn) {}
    int GetInt(std::string_view key, int fallback) override { return settings.GetInt(key, fallback); }
    void SetInt(std::string_view key, int value) override { settings.SetInt(key, value); }
    void Flush() override { settings.Flush(); }

private:
    engine::Settings& settings;
};

}  // namespace qs
