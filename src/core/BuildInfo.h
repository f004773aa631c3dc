#pragma once

namespace qs {

// The game's version text, as --version prints it.
const char* GameVersion();

}  // namespace qs
