#pragma once

#include <memory>

namespace engine {
class World;
class RenderWorld;
}  // namespace engine

namespace qs::app {

// How big the demo is; the defaults are what `--demo` shows and what the benchmarks load.
struct DemoSceneOptions {
    int cubeCount = 500;
    int labelCount = 24;  // cubes that carry a floating hit-point number
    unsigned seed = 7;
};

// The engine demo's 3D world: a lit battlefield with soft shadows, a swarm of bevelled
// cubes in hit-point colours that bounce off the walls and flash when "hit", bursts of
// sparks, an orbiting object with a trail, a lightning bolt, floating 3D numbers that pop,
// a camera that sways and shakes now and then, and a slow change of light.
class DemoScene {
public:
    // Builds everything into `world` (which must have `renderWorld` attached).
    static void Build(engine::World& world, const DemoSceneOptions& options = {});
};

}  // namespace qs::app
