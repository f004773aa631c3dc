#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/nrbf/SaveImage.h"

namespace qs::nrbf {

// Strict reader of the serialized player record ([MS-NRBF] as BinaryFormatter writes it).
// The input is treated as hostile: every length, count, id and reference is checked before
// use, sizes and nesting are capped, and anything unexpected is refused with an error that
// names the byte offset and what was expected. It never allocates more than a small multiple
// of the input size.
//
// Accepted beyond our own writer's output: members missing (older records), unknown members
// (skipped), arrays of any length, null arrays and lists, any library name, lists whose
// capacity exceeds their count, classes repeated by id, inline class and array values.
class NrbfReader {
public:
    static constexpr std::size_t kMaxInput = 64 * 1024;
    static constexpr std::size_t kMaxObjects = 256;
    static constexpr std::size_t kMaxMembers = 64;
    static constexpr std::int32_t kMaxArrayLength = 4096;
    static constexpr int kMaxDepth = 8;
    static constexpr std::size_t kMaxNameBytes = 512;

    struct Result {
        SaveImage image;
        std::string error;  // empty on success
        bool ok() const { return error.empty(); }
    };

    static Result Read(const std::uint8_t* data, std::size_t size);
    static Result Read(const std::vector<std::uint8_t>& bytes) { return Read(bytes.data(), bytes.size()); }
};

}  // namespace qs::nrbf
