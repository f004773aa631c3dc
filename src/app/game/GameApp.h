#pragma once

#include "app/CommandLine.h"

namespace qs::app {

// A game run: start-up (data folder, settings, record, configuration, language and audio
// managers), the loading scene, then "GameScene"; with --autoplay the built-in player drives it
// and prints its report on standard output. Returns the process exit code.
int RunGame(const AppOptions& options);

}  // namespace qs::app
