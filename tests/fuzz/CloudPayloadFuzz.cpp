// libFuzzer harness for what arrives from the cloud and what sits beside the record, built by
// scripts/fuzz-loaders with clang. The first byte picks the reader:
//   0  a saved game's bytes (the raw record) read strictly, as a cloud load does, and as the
//      player's own store reads it (mending what it can);
//   1  an iOS copy: Base64 text, then the strict read;
//   2  a saved game's metadata text;
//   3  the stored played-time text.
// Beyond "no crash, no hang, no sanitizer report" it checks: an accepted record re-encodes to
// bytes that read back to the same bytes; whatever the own-store read mends passes the strict
// read; a strict accept is also an own-store accept; metadata and played time read back whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "core/Base64.h"
#include "core/UserData.h"
#include "platform/SimulatedSavedGames.h"

namespace {

void SetLimitsOnce() {
    static const bool done = [] {
        qs::UserData::Limits limits;
        limits.talentMaxLevel.assign(12, 5);
        qs::UserData::SetLimits(limits);
        return true;
    }();
    (void)done;
}

void CheckRecordBytes(const std::vector<std::uint8_t>& bytes) {
    const auto strict = qs::UserData::ByteArrayToObject(bytes);
    const auto own = qs::UserData::ByteArrayToObject(bytes, true);
    if (strict.record.has_value() == !strict.error.empty()) fuzzcheck::Fail("strict outcome and message disagree", strict.error);
    if (own.record.has_value() == !own.error.empty()) fuzzcheck::Fail("own-store outcome and message disagree", own.error);
    if (strict.record && !own.record) fuzzcheck::Fail("the own store refused what an import takes", own.error);
    if (strict.record) {
        const auto again = qs::UserData::ObjectToByteArray(*strict.record);
        const auto reread = qs::UserData::ByteArrayToObject(again);
        if (!reread.record) fuzzcheck::Fail("an accepted copy re-encodes to a refused one", reread.error);
        if (qs::UserData::ObjectToByteArray(*reread.record) != again) fuzzcheck::Fail("an accepted copy is not stable", "");
    }
    if (own.record) {
        const auto mended = qs::UserData::ByteArrayToObject(qs::UserData::ObjectToByteArray(*own.record));
        if (!mended.record) fuzzcheck::Fail("a mended record fails the import checks", mended.error);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    SetLimitsOnce();
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: CheckRecordBytes(std::vector<std::uint8_t>(data + 1, data + size)); break;
        case 1: {
            const auto decoded = qs::Base64::Decode(text);
            if (decoded.ok()) CheckRecordBytes(decoded.bytes);
            break;
        }
        case 2: {
            const auto m = platform::SimulatedSavedGames::ReadMetadata(std::string(text));
            if (!m) break;
            if (m->totalTimePlayedMs < 0) fuzzcheck::Fail("metadata with a negative played time", std::string(text));
            const auto back = platform::SimulatedSavedGames::ReadMetadata(platform::SimulatedSavedGames::WriteMetadata(*m));
            if (!back || back->version != m->version || back->totalTimePlayedMs != m->totalTimePlayedMs ||
                back->lastModifiedUnixMs != m->lastModifiedUnixMs)
                fuzzcheck::Fail("metadata does not read back", std::string(text));
            break;
        }
        default: {
            const auto read = qs::UserData::ParsePlayedTime(text);
            if (read.ms < 0 || read.ms > qs::UserData::kMaxPlayedTimeMs)
                fuzzcheck::Fail("played time out of range", std::string(text));
            if (read.repair.empty()) {
                // Taken as is: digits (leading zeros allowed, a minus only before zero) naming ms.
                std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
                const bool allDigits = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
                while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
                if (!allDigits || digits != std::to_string(read.ms) || (text[0] == '-' && read.ms != 0))
                    fuzzcheck::Fail("a text taken as is that is not the number", std::string(text));
            }
            break;
        }
    }
    return 0;
}

#ifdef QS_FUZZ_WRITE_SEEDS
#include <cstdio>
// A starting corpus: a brand-new record under each reader, metadata and a played time.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    qs::UserData record;
    record.InitializeData();
    const auto bytes = qs::UserData::ObjectToByteArray(record);
    platform::SavedGameMetadata m;
    m.version = 3;
    m.totalTimePlayedMs = 3600000;
    m.lastModifiedUnixMs = 1700000000000;
    m.description = "Saved game at2026/01/02 03:04:05";
    const std::vector<std::pair<const char*, std::string>> seeds = {
        {"record.bin", std::string(1, '\0') + std::string(bytes.begin(), bytes.end())},
        {"record.b64", "\x01" + qs::Base64::Encode(bytes)},
        {"meta.txt", "\x02" + platform::SimulatedSavedGames::WriteMetadata(m)},
        {"played.txt", "\x03" "123456789"},
    };
    for (const auto& [name, content] : seeds) {
        if (FILE* f = std::fopen((std::string(argv[1]) + "/" + name).c_str(), "wb")) {
            std::fwrite(content.data(), 1, content.size(), f);
            std::fclose(f);
        }
    }
    return 0;
}
#endif
