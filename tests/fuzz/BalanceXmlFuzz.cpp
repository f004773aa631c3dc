// libFuzzer harness for the balance XML loader (UserConfig::GetTankConfig), built by
// scripts/fuzz-loaders with clang. Besides "no crash, no hang, no sanitizer report" it checks
// the loader's promise to its caller: a failure always comes with a message that names the
// resource, a success with none, and the same text always gives the same outcome.
#include <cstdint>
#include <string_view>

#include "core/UserConfig.h"
#include "FuzzCheck.h"

namespace {
constexpr std::string_view kName = "ConfigData/vantor_tank";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qs::UserConfig first;
    const auto a = first.GetTankConfig(text, kName);
    fuzzcheck::CheckOutcome(a, kName);
    qs::UserConfig second;
    const auto b = second.GetTankConfig(text, kName);
    if (b.ok != a.ok || b.error != a.error) fuzzcheck::Fail("a second load of the same text differs", b.error);
    return 0;
}
