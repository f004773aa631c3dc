/*
 * Holds the process-wide platform in one unsynchronised variable, Other until set.
 */
#include "platform/PlatformKind.h"

namespace platform {
namespace {
PlatformKind g_platform = PlatformKind::Other;
}

PlatformKind CurrentPlatform() { return g_platform; }
void SetCurrentPlatform(PlatformKind kind) { g_platform = kind; }

}  // namespace platform
