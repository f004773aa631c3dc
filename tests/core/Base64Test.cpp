/*
 * Checks the Base64 codec from three sides: known pairs in both directions, random data through
 * encoder and decoder, and malformed texts. A refused text must leave an error naming the reason
 * and no bytes.
 */
#include "core/Base64.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Called with a C string, this stops at the first zero byte, so the plain texts in the table
// cannot hold one.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const struct {
        const char* plain;
        const char* encoded;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"}};
    for (const auto& c : cases) {
        EXPECT_EQ(qs::Base64::Encode(Bytes(c.plain)), c.encoded) << c.plain;
        const auto decoded = qs::Base64::Decode(c.encoded);
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        EXPECT_EQ(decoded.bytes, Bytes(c.plain)) << c.encoded;
    }
}

TEST(Base64, RoundTripsEveryLengthAndByte) {
    // The fixed seed makes a failure repeatable, and lengths 0 to 299 cover each remainder modulo
    // 3, thus each padding form.
    std::mt19937 rng(7);
    for (std::size_t n = 0; n < 300; ++n) {
        std::vector<std::uint8_t> data(n);
        for (auto& b : data) b = static_cast<std::uint8_t>(rng());
        const auto decoded = qs::Base64::Decode(qs::Base64::Encode(data));
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        EXPECT_EQ(decoded.bytes, data);
    }
}

TEST(Base64, RefusesTextsNoEncoderWouldWrite) {
    // Unused bits must be zero: "g" is 32, or 100000, and its low four bits are clear, while the
    // "h" in "Zh==" is 33, or 100001, and is refused.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"Zg=", "multiple of 4"},
        {"Zg", "multiple of 4"},
        {"Zg==Zg==", "padding before the end"},
        {"Z===", "padding before the end"},
        {"====", "padding before the end"},
        {"Zh==", "unused bits"},
        {"Zm9=", "unused bits"},
        {"Zm9-", "outside the alphabet"},
        {"Zm9_", "outside the alphabet"},
        {"Zm\n9", "outside the alphabet"},
        {"Zm 9", "outside the alphabet"},
        {std::string("Zm\0v", 4), "outside the alphabet"},
        {"Zm9v\xc3\xa9==", "outside the alphabet"},
        {std::string(qs::Base64::kMaxDecodeInput + 4, 'A'), "exceeds the limit"},
    };
    for (const auto& c : cases) {
        const auto decoded = qs::Base64::Decode(c.text);
        EXPECT_FALSE(decoded.ok()) << c.text;
        EXPECT_NE(decoded.error.find(c.reason), std::string::npos) << c.text << " -> " << decoded.error;
        EXPECT_TRUE(decoded.bytes.empty());
    }
}

}  // namespace
