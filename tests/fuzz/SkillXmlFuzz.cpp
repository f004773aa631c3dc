// libFuzzer harness for the ability XML loader (UserConfig::GetTankSkillConfig), built by
// scripts/fuzz-loaders with clang. Besides "no crash, no hang, no sanitizer report" it checks
// that a failure always carries a message naming the resource and a success none, and that the
// normal bullet's sizes, which no element sets, stay what they were.
#include <cstdint>
#include <string_view>

#include "core/UserConfig.h"
#include "FuzzCheck.h"

namespace {
constexpr std::string_view kName = "ConfigData/vantor_skill";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qs::UserConfig config;
    const auto result = config.GetTankSkillConfig(text, kName);
    fuzzcheck::CheckOutcome(result, kName);
    if (config.bulletSize[0] != 1.0f || config.bulletPhysicSize[0] != 0.15f)
        fuzzcheck::Fail("the normal bullet's size changed", result.error);
    return 0;
}
