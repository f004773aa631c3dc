#pragma once

#include <string>

namespace qs {

// Which font face draws one language. The UI toolkit resolves `file` among the font
// folders it knows; `faceIndex` picks a face of a collection (.ttc) and `script` is the
// ISO 15924 tag the shaper needs for scripts it cannot guess ("Thai", "Deva"), empty
// when the default is right.
struct LanguageFont {
    std::string file;
    int faceIndex = 0;
    std::string script;

    bool operator==(const LanguageFont&) const = default;
};

}  // namespace qs
