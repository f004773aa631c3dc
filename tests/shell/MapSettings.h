/*
 * Keeps integer settings in memory, so a test can preset values, then read back what was written
 * and how often a flush was asked for.
 */
#pragma once

#include <map>
#include <string>

#include "core/StoredSettings.h"

namespace qs::test {

// Stored settings in a map, counting flushes.
class MapSettings : public StoredSettings {
public:
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, int, std::less<>> values;
    int flushes = 0;

    int GetInt(std::string_view key, int fallback) override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    void SetInt(std::string_view key, int value) override { values[std::string(key)] = value; }
    void Flush() override { ++flushes; }
};

}  // namespace qs::test
