// libFuzzer harness for the language file parser (LocalizationParsingManager::ParseTable), built
// by scripts/fuzz-loaders with clang. Besides "no crash, no hang, no sanitizer report" it checks
// that a failure carries a message and a success none, that the reported entry count is what
// reached the table (entries before an error stay), and that every key is a non-empty name.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/LocalizationParsingManager.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unordered_map<std::string, std::string> table;
    const auto result = qs::LocalizationParsingManager::ParseTable(text, table);
    if (result.ok != result.error.empty()) fuzzcheck::Fail("outcome and message disagree", result.error);
    if (static_cast<std::size_t>(result.entries) != table.size())
        fuzzcheck::Fail("entry count differs from the table", std::to_string(result.entries));
    for (const auto& [key, value] : table) {
        if (key.empty()) fuzzcheck::Fail("an empty key reached the table", value);
    }
    return 0;
}
