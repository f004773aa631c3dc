#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qs {

// Standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /", '=' padding, no line breaks),
// the form the stored player record is kept in. Decoding is strict: a text that a
// conforming encoder could not have produced is refused, never guessed at.
class Base64 {
public:
    // Texts longer than this are refused before any decoding work (a record is ~2 KB).
    static constexpr std::size_t kMaxDecodeInput = 64 * 1024;

    struct DecodeResult {
        std::vector<std::uint8_t> bytes;
        std::string error;  // empty on success; otherwise says what and at which character
        bool ok() const { return error.empty(); }
    };

    static std::string Encode(const std::uint8_t* data, std::size_t size);
    static std::string Encode(const std::vector<std::uint8_t>& bytes) { return Encode(bytes.data(), bytes.size()); }

    // Refuses: length not a multiple of 4, characters outside the alphabet (whitespace
    // included), '=' anywhere but the last one or two places, and non-zero bits in the
    // final character's unused low bits (a second encoding of the same bytes).
    static DecodeResult Decode(std::string_view text, std::size_t maxInput = kMaxDecodeInput);
};

}  // namespace qs
