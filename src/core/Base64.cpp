/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters. Decode is strict:
 * it checks length, alphabet and padding before it converts anything, and reports a problem
 * through the result's error text with no bytes, not by an exception of its own. Both directions
 * share one alphabet, from which the reverse table is built at compile time, so the two cannot
 * drift apart.
 */
#include "core/Base64.h"

#include <array>
#include <cstdio>

namespace qs {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> MakeReverse() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    // Stops at 64 to leave out the string's terminating zero; characters not set here keep -1,
    // which Decode reads as invalid.
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr std::array<std::int8_t, 256> kReverse = MakeReverse();

std::string At(const char* what, std::size_t pos) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "invalid Base64: %s at character %zu", what, pos);
    return buffer;
}

}  // namespace

std::string Base64::Encode(const std::uint8_t* data, std::size_t size) {
    std::string out;
    // Rounds up to whole groups: 4 bytes make 2 groups, so 8 characters.
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    const std::size_t rest = size - i;
    if (rest == 1) {
        // One byte fills the first character and two bits of the second, whose other four bits
        // stay zero: 0x4D becomes "TQ==".
        const std::uint32_t v = std::uint32_t{data[i]} << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t v = (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

Base64::DecodeResult Base64::Decode(std::string_view text, std::size_t maxInput) {
    DecodeResult result;
    if (text.size() > maxInput) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "invalid Base64: text of %zu characters exceeds the limit of %zu", text.size(),
                      maxInput);
        result.error = buffer;
        return result;
    }
    if (text.size() % 4 != 0) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "invalid Base64: length %zu is not a multiple of 4", text.size());
        result.error = buffer;
        return result;
    }
    std::size_t padding = 0;
    // The length is a multiple of 4 here, so text that is not empty has at least four characters
    // and the second to last one exists.
    if (!text.empty() && text.back() == '=') padding = (text[text.size() - 2] == '=') ? 2 : 1;
    const std::size_t body = text.size() - padding;
    // Checks the whole body up front, so the conversion below can use kReverse without looking for
    // -1 again. An '=' also maps to -1, which rejects text such as "====".
    for (std::size_t i = 0; i < body; ++i) {
        // A plain char may be signed, and a negative value must not become a table index.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (kReverse[c] < 0) {
            result.error = At(c == '=' ? "padding before the end" : "character outside the alphabet", i);
            return result;
        }
    }
    result.bytes.reserve(text.size() / 4 * 3);
    std::size_t i = 0;
    for (; i + 4 <= body; i += 4) {
        const std::uint32_t v = (std::uint32_t(kReverse[static_cast<unsigned char>(text[i])]) << 18) |
                                (std::uint32_t(kReverse[static_cast<unsigned char>(text[i + 1])]) << 12) |
                                (std::uint32_t(kReverse[static_cast<unsigned char>(text[i + 2])]) << 6) |
                                std::uint32_t(kReverse[static_cast<unsigned char>(text[i + 3])]);
        result.bytes.push_back(static_cast<std::uint8_t>(v >> 16));
        result.bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        result.bytes.push_back(static_cast<std::uint8_t>(v));
    }
    if (padding > 0) {
        const std::uint32_t a = std::uint32_t(kReverse[static_cast<unsigned char>(text[i])]);
        const std::uint32_t b = std::uint32_t(kReverse[static_cast<unsigned char>(text[i + 1])]);
        if (padding == 2) {
            // The last four bits carry no data and have to be zero, so that two different texts
            // cannot decode to the same byte: "TQ==" is accepted, "TR==" is not. Earlier groups
            // are already in bytes, hence the clear before returning.
            if (b & 0x0F) {
                result.error = At("non-zero unused bits before the padding", i + 1);
                result.bytes.clear();
                return result;
            }
            result.bytes.push_back(static_cast<std::uint8_t>((a << 2) | (b >> 4)));
        } else {
            const std::uint32_t c = std::uint32_t(kReverse[static_cast<unsigned char>(text[i + 2])]);
            // The same rule for two bytes, where the third character has two spare bits: "TWE="
            // passes, "TWF=" fails.
            if (c & 0x03) {
                result.error = At("non-zero unused bits before the padding", i + 2);
                result.bytes.clear();
                return result;
            }
            const std::uint32_t v = (a << 18) | (b << 12) | (c << 6);
            result.bytes.push_back(static_cast<std::uint8_t>(v >> 16));
            result.bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        }
    }
    return result;
}

}  // namespace qs
