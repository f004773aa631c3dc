#pragma once

#include <functional>

#include "app/CommandLine.h"

namespace engine {
class World;
}

namespace qs::app {

// A game run: start-up (data folder, settings, record, configuration, language and audio
// managers), the loading scene, then "GameScene"; with --autoplay the built-in player drives it
// and prints its report on standard output. `prepare`, when given, is called with the world just
// before the frames start (benchmark programs add their own objects there). Returns the process
// exit code.
int RunGame(const AppOptions& options, const std::function<void(engine::World&)>& prepare = {});

}  // namespace qs::app
