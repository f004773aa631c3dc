// libFuzzer harness for the stored-record decoders (built by scripts/fuzz-save with clang).
// Properties checked on every input, beyond "no crash, no sanitizer report":
//  - the first byte selects raw NRBF bytes or a Base64 text (how the record is stored);
//  - whatever the reader accepts, our writer re-encodes and the reader reads back unchanged.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Base64.h"
#include "core/nrbf/NrbfReader.h"
#include "core/nrbf/NrbfWriter.h"

namespace {

void CheckRoundTrip(const qs::nrbf::SaveImage& image) {
    const auto again = qs::nrbf::NrbfReader::Read(qs::nrbf::NrbfWriter::Write(image));
    if (!again.ok()) {
        std::fprintf(stderr, "re-encoded record refused: %s\n", again.error.c_str());
        std::abort();
    }
    // Compare as bytes: NaN members make == on the images false even when identical.
    if (qs::nrbf::NrbfWriter::Write(again.image) != qs::nrbf::NrbfWriter::Write(image)) {
        std::fprintf(stderr, "re-encoded record reads back different\n");
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] == 'B') {
        const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
        const auto decoded = qs::Base64::Decode(text);
        if (!decoded.ok()) return 0;
        if (qs::Base64::Encode(decoded.bytes) != text) {
            std::fprintf(stderr, "Base64 accepted a text it would not write\n");
            std::abort();
        }
        const auto read = qs::nrbf::NrbfReader::Read(decoded.bytes);
        if (read.ok()) CheckRoundTrip(read.image);
        return 0;
    }
    const auto read = qs::nrbf::NrbfReader::Read(data, size);
    if (read.ok()) CheckRoundTrip(read.image);
    return 0;
}

#ifdef QS_FUZZ_WRITE_SEEDS
// Writes a starting corpus: a brand-new record, as raw bytes and as stored text.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    qs::nrbf::SaveImage image;
    image.gold = 100;
    image.unlimitGold = qs::nrbf::GoldImage{100.0f, 0};
    image.upgradeLevel = std::vector<std::int32_t>{1, 1, 1};
    image.isTankUnlocked = std::vector<bool>(13, true);
    image.isAdViewRewardGet = std::vector<bool>(5, false);
    image.talentLevelList = qs::nrbf::IntListImage{std::vector<std::int32_t>(12, 0)};
    const auto bytes = qs::nrbf::NrbfWriter::Write(image);
    const std::string dir = argv[1];
    if (FILE* f = std::fopen((dir + "/new.bin").c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    if (FILE* f = std::fopen((dir + "/new.b64").c_str(), "wb")) {
        const std::string text = "B" + qs::Base64::Encode(bytes);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return 0;
}
#endif
