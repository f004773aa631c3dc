/*
 * Tests the binary save record in both directions: NrbfWriter turns a SaveImage into bytes and
 * NrbfReader turns bytes back into an image or an error. The writer is first pinned to known spans
 * of a reference record, and images are then sent through both and compared. Most reader tests
 * take that same reference record, change bytes at fixed offsets and check the outcome. Those
 * offsets hold for the oracle library name and the new-record fixture, so a change to either moves
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "core/nrbf/NrbfReader.h"
#include "core/nrbf/NrbfWriter.h"
#include "tests/core/SaveFixtures.h"

namespace {

using qs::nrbf::NrbfReader;
using qs::nrbf::NrbfWriter;
using qs::nrbf::SaveImage;
using Bytes = std::vector<std::uint8_t>;

// The assembly name of the reference program whose brand-new record is walked byte by byte
// in the format notes; with it our writer must reproduce those 1416 bytes exactly.
constexpr std::string_view kOracleLibrary = "NrbfOracle, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Common starting point for the tests that patch bytes. The library name is 65 characters long
// (0x41) and sits near the front, so a name of another length would shift every offset behind it.
Bytes OracleNewRecord() { return NrbfWriter::Write(qs::test::NewRecordImage(), kOracleLibrary); }

// Overwrites four bytes in little-endian order, so 17 becomes 11 00 00 00 and -1 becomes FF FF FF
// FF. The cast to unsigned makes the shifts plain bit moves for negative values. There is no
// bounds check, so at + 3 has to lie inside the buffer.
void PutI32(Bytes& b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}

// Reads two digits at a time and skips spaces between pairs, so groups can follow the record's
// fields: 1F000000 04 gives five bytes. A space inside a pair is not supported.
Bytes Hex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return out;
}

TEST(NrbfWriter, ReproducesTheReferenceBytesOfABrandNewRecord) {
    // The size is asserted first because the spans below are sparse and do not cover every byte.
    // 1416 is 0x588, so the last row, at 0x587, is the record's final byte.
    const Bytes b = OracleNewRecord();
    ASSERT_EQ(b.size(), 1416u);
    const struct {
        std::size_t offset;
        const char* bytes;
    } expected[] = {
        {0x000, "00 01000000 FFFFFFFF 01000000 00000000 0C 02000000 41"},
        {0x058, "05 01000000 08"},
        {0x066, "1F000000 04"},
        {0x27C, "00 04 000000 0707 000000000000000000000000 070707070707 00 03 00000000 08 0A"},
        {0x2A7, "02000000 08080808 01 080808 0101 0B0B 0808080808 010101010101 08 7E"},
        {0x342, "08080808 02000000 64000000 0903000000 64000000 0A000000 03000000 0904000000 0905000000 00000000"},
        {0x36D, "FFFFFFFF FFFFFFFF 00 00 00000000 00000000"},
        {0x393, "0906000000 0907000000 0908000000 0909000000 090A000000 090B000000 00000000 090C000000"},
        {0x3CA, "05 03000000 0A"},
        {0x3DA, "02000000 06"},
        {0x3F5, "0000 0B08 02000000 0000C842 00000000 0F 04000000 03000000 08 01000000 01000000 01000000"},
        {0x41B, "0F 05000000 0D000000 01 01000000000000000100000101 0F 06000000 05000000 01 0000000000"},
        {0x48C, "04 0C000000 7E"},
        {0x510, "03000000 06"},
        {0x52A, "070000 080808 090D000000 0C000000 0C000000 0F 0D000000 10000000 08"},
        {0x587, "0B"},
    };
    for (const auto& e : expected) {
        const Bytes want = Hex(e.bytes);
        // Keeps the end of the span inside the buffer, since the iterators built next would
        // otherwise run past it.
        ASSERT_LE(e.offset + want.size(), b.size());
        EXPECT_EQ(Bytes(b.begin() + static_cast<long>(e.offset), b.begin() + static_cast<long>(e.offset + want.size())), want)
            << "at offset 0x" << std::hex << e.offset;
    }
    const std::string listName(NrbfWriter::kIntListTypeName);
    // The list's type name is 126 characters, 0x7E, which fits a single length byte. The rows at
    // 0x2A7 and 0x48C both end with that byte, so the names start directly behind them at 0x2C4
    // and 0x492.
    EXPECT_EQ(listName.size(), 126u);
    EXPECT_EQ(std::string(b.begin() + 0x2C4, b.begin() + 0x2C4 + 126), listName);
    EXPECT_EQ(std::string(b.begin() + 0x492, b.begin() + 0x492 + 126), listName);
}

// Images that must come back exactly as written.
std::vector<std::pair<const char*, SaveImage>> RoundTripCases() {
    std::vector<std::pair<const char*, SaveImage>> cases;
    cases.emplace_back("new record", qs::test::NewRecordImage());

    // Null members are written without an object of their own, so the objects that follow get
    // lower ids. The reader has to follow the references and cannot count on fixed ids.
    SaveImage nulls = qs::test::NewRecordImage();
    nulls.unlimitGold.reset();
    nulls.upgradeLevel.reset();
    nulls.isStageRewardGet.reset();
    nulls.talentLevelList.reset();
    cases.emplace_back("null references shift the ids", nulls);

    // Covers lengths the new record does not have, empty arrays among them. The reference list has
    // room for 16 items, so 17 items force the writer to a larger capacity, and the unused slots
    // must not come back as items.
    SaveImage odd = qs::test::NewRecordImage();
    odd.isTankUnlocked = std::vector<bool>(10, true);
    odd.upgradeLevel = std::vector<std::int32_t>{};
    odd.talentLevelList = qs::nrbf::IntListImage{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}};
    odd.isAdViewRewardGet = std::vector<bool>{};
    cases.emplace_back("odd lengths and a list past one capacity step", odd);

    SaveImage extremes = qs::test::NewRecordImage();
    extremes.gold = std::numeric_limits<std::int32_t>::min();
    extremes.gem = std::numeric_limits<std::int32_t>::max();
    // 999.99994f is the float just below 1000, so any detour through rounded decimal text would
    // show up as a changed value.
    extremes.unlimitGold = qs::nrbf::GoldImage{999.99994f, 1234};
    extremes.remainDoubleTime = -0.0f;
    extremes.remainTripleTime = std::numeric_limits<float>::denorm_min();
    extremes.isFirstSlotUnlock = true;
    extremes.talentLevelList = qs::nrbf::IntListImage{{}};
    cases.emplace_back("extreme values and an empty list", extremes);
    return cases;
}

TEST(NrbfRoundTrip, ReadsBackWhatItWrites) {
    for (const auto& [name, image] : RoundTripCases()) {
        const Bytes bytes = NrbfWriter::Write(image);
        const auto read = NrbfReader::Read(bytes);
        // The image is compared only after a successful read, so a refusal is reported with the
        // reader's own message.
        ASSERT_TRUE(read.ok()) << name << ": " << read.error;
        EXPECT_EQ(read.image, image) << name;
        // Negative zero equals positive zero in a float comparison, so the image check above would
        // miss a lost sign. The sign bit is compared separately for the -0.0f case.
        EXPECT_EQ(std::signbit(read.image.remainDoubleTime), std::signbit(image.remainDoubleTime)) << name;
    }
}

// NaN is unequal to itself, so an image holding one cannot be compared as a whole. The two members
// are checked one by one instead.
TEST(NrbfRoundTrip, KeepsFloatBitPatterns) {
    SaveImage image = qs::test::NewRecordImage();
    image.remainDoubleTime = std::numeric_limits<float>::quiet_NaN();
    image.unlimitGold->number = -std::numeric_limits<float>::infinity();
    const auto read = NrbfReader::Read(NrbfWriter::Write(image));
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(std::isnan(read.image.remainDoubleTime));
    EXPECT_EQ(read.image.unlimitGold->number, -std::numeric_limits<float>::infinity());
}

// Older runtimes wrote the short library name and a 2.0 mscorlib in the list's type name.
TEST(NrbfReader, TakesLibraryAndListNamesAsOpaque) {
    for (std::string_view library : {std::string_view("Assembly-CSharp"), std::string_view("x"), kOracleLibrary}) {
        Bytes b = NrbfWriter::Write(qs::test::NewRecordImage(), library);
        // Both texts have 25 characters, so the length bytes in front of the names stay valid
        // after the replacement. The loop changes every occurrence and ends because the new text
        // does not contain the old one.
        const std::string from = "mscorlib, Version=4.0.0.0", to = "mscorlib, Version=2.0.0.0";
        std::string text(b.begin(), b.end());
        for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
        b.assign(text.begin(), text.end());
        const auto read = NrbfReader::Read(b);
        ASSERT_TRUE(read.ok()) << library << ": " << read.error;
        EXPECT_EQ(read.image, qs::test::NewRecordImage()) << library;
    }
}

TEST(NrbfReader, SkipsAMemberItDoesNotKnow) {
    Bytes b = OracleNewRecord();
    // Confirms that the offset still points at the name gem before it is patched, so a shifted
    // layout fails here and not in a confusing way later.
    ASSERT_EQ(b[0x07C], 'g');
    b[0x07E] = 'x';  // "gem" -> "gex"
    // The renamed member matches no field, yet its value must still be consumed. Otherwise the
    // next member, gear, would be read from the wrong place and not give 10. The gem field keeps
    // its default and its present flag, index 2, stays false.
    const auto read = NrbfReader::Read(b);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_FALSE(read.image.present[2]);
    EXPECT_EQ(read.image.gem, 0);
    EXPECT_EQ(read.image.gear, 10);
}

TEST(NrbfReader, TakesTheListsItemsUpToItsSize) {
    Bytes b = OracleNewRecord();
    // 0x535 holds the list's size and 0x547 the first of 16 stored items, which run up to 0x587.
    // With the size set to 3 and the first item to 7, the result is 7, 0, 0, and the other slots
    // are spare capacity to be ignored.
    PutI32(b, 0x535, 3);
    PutI32(b, 0x547, 7);
    const auto read = NrbfReader::Read(b);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.image.talentLevelList->items, (std::vector<std::int32_t>{7, 0, 0}));
}

// Each case damages the reference bytes in one way; all must be refused with a message
// that names the offset and the problem.
TEST(NrbfReader, RefusesDamagedRecordsWithAnOffsetAndAReason) {
    // Each reason is the fragment the error must contain, so a case fails if the record is refused
    // for something else. Marking the Int32 array at 0x40E as booleans makes its three items take
    // 3 bytes instead of 12, so the reader lands inside the old items and finds no valid record.
    // Setting 0x5D to 0xFF makes the name length run on into the next byte, 0x55, giving 127 + 85
    // * 128 = 11007, over the limit of 512.
    const struct {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* reason;
    } cases[] = {
        {"trailing byte", [](Bytes& b) { b.push_back(0); }, "after MessageEnd"},
        {"no MessageEnd", [](Bytes& b) { b.pop_back(); }, "only 0 left"},
        {"not a header", [](Bytes& b) { b[0] = 0x0C; }, "serialization header"},
        {"format version 2", [](Bytes& b) { PutI32(b, 9, 2); }, "version 1.0"},
        {"undefined root", [](Bytes& b) { PutI32(b, 1, 77); }, "root id 77"},
        {"duplicate array id", [](Bytes& b) { PutI32(b, 0x41C, 4); }, "duplicate object id 4"},
        {"reference to nothing", [](Bytes& b) { PutI32(b, 0x34F, 99); }, "never defined"},
        {"two members share an array", [](Bytes& b) { PutI32(b, 0x365, 4); }, "is shared"},
        {"list size beyond capacity", [](Bytes& b) { PutI32(b, 0x535, 17); }, "_size 17"},
        {"negative list size", [](Bytes& b) { PutI32(b, 0x535, -1); }, "_size -1"},
        {"boolean 2 in an array", [](Bytes& b) { b[0x425] = 2; }, "Boolean 0 or 1"},
        {"boolean 2 as a member", [](Bytes& b) { b[0x375] = 2; }, "Boolean 0 or 1"},
        {"gold typed Int64", [](Bytes& b) { b[0x29B] = 9; }, "unexpected SerializationHeader"},
        {"gold typed UInt32", [](Bytes& b) { b[0x29B] = 15; }, "member \"gold\": expected an Int32"},
        {"upgrade level array written as bools", [](Bytes& b) { b[0x40E] = 1; }, "expected a record at top level"},
        {"upgrade levels declared bool", [](Bytes& b) { b[0x2AE] = 1; }, "expected an Int32 array in the class"},
        {"arrays swapped", [](Bytes& b) { PutI32(b, 0x360, 5); PutI32(b, 0x365, 4); }, "\"upgradeLevel\": expected an Int32 array"},
        {"unknown record type", [](Bytes& b) { b[0x405] = 0x16; }, "unknown record type"},
        {"BinaryArray", [](Bytes& b) { b[0x405] = 0x07; }, "BinaryArray"},
        {"untyped class record", [](Bytes& b) { b[0x3CA] = 0x03; }, "not supported"},
        {"negative array length", [](Bytes& b) { PutI32(b, 0x40A, -1); }, "array length -1"},
        {"huge array length", [](Bytes& b) { PutI32(b, 0x40A, 0x7FFFFFFF); }, "array length"},
        {"array longer than the input", [](Bytes& b) { PutI32(b, 0x40A, 4000); }, "the array's items"},
        {"huge member count", [](Bytes& b) { PutI32(b, 0x066, 100000); }, "member count"},
        {"undefined library", [](Bytes& b) { PutI32(b, 0x346, 5); }, "library id 5"},
        {"duplicate library", [](Bytes& b) { b[0x405] = 0x0C; PutI32(b, 0x406, 2); }, "duplicate library id 2"},
        {"overlong name", [](Bytes& b) { b[0x5D] = 0xFF; }, "exceeds the limit of 512"},
        {"fifth length byte too big", [](Bytes& b) { for (int i = 0; i < 4; ++i) b[0x5D + i] = 0xFF; b[0x61] = 0x08; }, "out of range"},
        {"invalid UTF-8 in a name", [](Bytes& b) { b[0x5E] = 0xC0; }, "UTF-8"},
        {"null run among members", [](Bytes& b) { b[0x34E] = 0x0D; }, "ObjectNullMultiple256"},
        {"root not UserData", [](Bytes& b) { b[0x5E] = 'X'; }, "not a class UserData"},
        {"gold not UnlimitInt", [](Bytes& b) { b[0x3D0] = 'X'; }, "expected a class UnlimitInt"},
        {"reference to id 0", [](Bytes& b) { PutI32(b, 0x360, 0); }, "not positive"},
        {"object id 0", [](Bytes& b) { PutI32(b, 0x406, 0); }, "object id 0"},
    };
    for (const auto& c : cases) {
        // Every case damages a fresh copy, so one change cannot mask or cause the failure of the
        // next.
        Bytes b = OracleNewRecord();
        c.damage(b);
        const auto read = NrbfReader::Read(b);
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_NE(read.error.find("offset "), std::string::npos) << c.name << ": " << read.error;
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << c.name << ": " << read.error;
        // Much of the damage sits late in the record, after earlier members have been read.
        // Comparing with a default image shows that those values are not handed out along with the
        // error.
        EXPECT_EQ(read.image, SaveImage{}) << c.name << ": a refused record must leave nothing half-read";
    }
}

// Tries every shorter length from 0 to 1415 bytes. Even the last, which lacks just the closing
// byte, has to be refused, so a save cut short on disk is not taken for a complete one.
TEST(NrbfReader, RefusesEveryTruncation) {
    const Bytes b = OracleNewRecord();
    for (std::size_t n = 0; n < b.size(); ++n) {
        const Bytes cut(b.begin(), b.begin() + static_cast<long>(n));
        EXPECT_FALSE(NrbfReader::Read(cut).ok()) << n;
    }
}

// Flips each of the 1416 * 8 = 11328 bits in turn. Either outcome is allowed, but a refusal has to
// carry a message.
TEST(NrbfReader, SurvivesEverySingleBitFlip) {
    const Bytes original = OracleNewRecord();
    int accepted = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes b = original;
            b[i] ^= static_cast<std::uint8_t>(1u << bit);
            const auto read = NrbfReader::Read(b);
            if (read.ok()) ++accepted;  // value bytes may change freely; structure may not
            else EXPECT_FALSE(read.error.empty());
        }
    }
    // Guards the test itself: a reader that refused everything would pass the loop, whereas a
    // flipped bit in a plain number still has to be accepted.
    EXPECT_GT(accepted, 0);
}

TEST(NrbfReader, SurvivesRandomBytesAndRandomSplices) {
    // The fixed seed makes the byte sequences repeatable, so a failing round can be run again.
    std::mt19937 rng(12345);
    const Bytes original = OracleNewRecord();
    for (int round = 0; round < 3000; ++round) {
        Bytes b;
        if (round % 2 == 0) {
            b.resize(rng() % 2048);
            for (auto& x : b) x = static_cast<std::uint8_t>(rng());
            // A record has to begin with a zero byte, so this lets the random input get past the
            // first check and reach more of the parser.
            if (!b.empty()) b[0] = 0;
        } else {
            // Odd rounds overwrite 1 to 8 bytes of a valid record, which reaches deeper code than
            // pure noise does.
            b = original;
            for (int k = 0, n = 1 + static_cast<int>(rng() % 8); k < n; ++k)
                b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
        }
        (void)NrbfReader::Read(b);
    }
}

TEST(NrbfReader, CapsInputSizeAndNesting) {
    // One byte over the limit is enough, and the message shows that the size was the reason and
    // not the zero content.
    Bytes big(NrbfReader::kMaxInput + 1, 0);
    EXPECT_NE(NrbfReader::Read(big).error.find("exceeds the limit"), std::string::npos);

    // A chain of object arrays, each holding the next inline, nested past the cap.
    Bytes deep = Hex("00 01000000 FFFFFFFF 01000000 00000000");
    // Each level is an array of length 1, so the next record is its single item and the depth
    // grows by one each time. The ids differ, so the depth limit is met before any complaint about
    // a duplicate id.
    for (int i = 0; i < 20; ++i) {
        deep.push_back(0x10);
        const Bytes id = {static_cast<std::uint8_t>(i + 1), 0, 0, 0};
        deep.insert(deep.end(), id.begin(), id.end());
        const Bytes one = Hex("01000000");
        deep.insert(deep.end(), one.begin(), one.end());
    }
    deep.push_back(0x0A);
    deep.push_back(0x0B);
    EXPECT_NE(NrbfReader::Read(deep).error.find("nested deeper"), std::string::npos);

    // Many tiny top-level objects.
    Bytes many = Hex("00 01000000 FFFFFFFF 01000000 00000000");
    for (int i = 0; i < 400; ++i) {
        // An empty array, the smallest object with an id of its own. The id needs two bytes once
        // it passes 255: 400 is 0x190, stored as 90 01. Were it cut to one byte, ids would repeat
        // and the reader would stop for that reason instead of the object limit.
        const Bytes rec = {0x0F, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>((i + 1) >> 8), 0, 0, 0, 0, 0, 0, 8};
        many.insert(many.end(), rec.begin(), rec.end());
    }
    many.push_back(0x0B);
    EXPECT_NE(NrbfReader::Read(many).error.find("more than"), std::string::npos);
}

}  // namespace
