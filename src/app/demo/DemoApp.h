#pragma once

#include "app/CommandLine.h"

namespace qs::app {

// `quarry-siege --demo`: the engine demo scene (and its UI panel) in a window or headless.
int RunDemo(const AppOptions& options);

}  // namespace qs::app
