#include "core/BuildInfo.h"

namespace qs {

const char* GameVersion() { return "0.1.0"; }

}  // namespace qs
