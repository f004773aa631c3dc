#pragma once

#include <string_view>

namespace qs {

// The stored key-value settings as the game's managers use them (ints only). The app adapts
// the engine's settings store to it; tests pass a map. Main thread only.
class StoredSettings {
public:
    virtual ~StoredSettings() = default;
    virtual int GetInt(std::string_view key, int fallback) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    // Writes the settings to disk now.
    virtual void Flush() = 0;
};

}  // namespace qs
