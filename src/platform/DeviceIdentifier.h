#pragma once

#include <string>

namespace platform {

// The device's unique identifier. A desktop has none to ask, so one is made up once (32 random
// hexadecimal digits) and kept in the stored settings; without stored settings it lives for
// the run only.
class DeviceIdentifier {
public:
    static constexpr const char* kSetting = "DeviceUniqueIdentifier";
    static std::string Get();
};

}  // namespace platform
