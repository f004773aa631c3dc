#pragma once

#include "engine/ui/FontLibrary.h"

namespace qs {

// The font a language is drawn with: the engine's font of the language's script (the
// text control keeps its own weight).
using LanguageFont = engine::Font;

}  // namespace qs
