// libFuzzer harness for the ability XML loader (UserConfig::GetTankSkillConfig), built by
// scripts/fuzz-loaders with clang. Besides "no crash, no hang, no sanitizer report" it checks
// that a failure always carries a message naming the resource and a success none, and that the
// normal bullet's sizes, which no element sets, stay what they were.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/UserConfig.h"

namespace {
constexpr std::string_view kName = "ConfigData/vantor_skill";

void Fail(const char* what, const std::string& error) {
    std::fprintf(stderr, "%s: \"%s\"\n", what, error.c_str());
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qs::UserConfig config;
    const auto result = config.GetTankSkillConfig(text, kName);
    if (result.ok != result.error.empty()) Fail("outcome and message disagree", result.error);
    if (!result.ok && result.error.rfind(std::string(kName) + ": ", 0) != 0)
        Fail("message does not name the resource", result.error);
    if (config.bulletSize[0] != 1.0f || config.bulletPhysicSize[0] != 0.15f)
        Fail("the normal bullet's size changed", result.error);
    return 0;
}
