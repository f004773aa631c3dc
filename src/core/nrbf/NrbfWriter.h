#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/nrbf/SaveImage.h"

namespace qs::nrbf {

// Serializes the player record as the .NET BinaryFormatter does for a class "UserData"
// with these members (the [MS-NRBF] layout): same records, same order, same object ids,
// so a .NET program with an assembly of kLibraryName produces identical bytes.
class NrbfWriter {
public:
    // The library (assembly) our classes are registered under. Readers treat it as opaque.
    static constexpr std::string_view kLibraryName =
        "QuarrySiegeSave, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view kIntListTypeName =
        "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";

    // Always writes all 31 members; null references become null records. The library name
    // is a parameter only so tests can reproduce bytes written under another assembly.
    static std::vector<std::uint8_t> Write(const SaveImage& image, std::string_view libraryName = kLibraryName);
};

}  // namespace qs::nrbf
