#include "engine/runtime/MainLoop.h"

#include "engine/runtime/LoopBackend.h"
#include "engine/scene/World.h"

namespace engine {

void RunFrame(World& world, LoopBackend& backend) {
    backend.PollInput(world);
    world.BeginFrame(backend.FrameSeconds());
    while (world.StepFixed()) {
    }
    world.UpdatePhase();
    world.SequencePhase();
    world.LateUpdatePhase();
    world.EndOfFramePhase();
    backend.Render(world);
}

std::int64_t RunMainLoop(World& world, LoopBackend& backend, std::int64_t maxFrames) {
    std::int64_t frames = 0;
    while (!backend.ShouldQuit() && !world.quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        RunFrame(world, backend);
        ++frames;
        backend.WaitForNextFrame(world.time().targetFrameRate);
    }
    return frames;
}

}  // namespace engine
