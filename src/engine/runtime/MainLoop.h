#pragma once

#include <cstdint>

namespace engine {

class LoopBackend;
class World;

// One frame of `world`, in the phase order every run uses:
//  1. input; 2. physics steps through the accumulator (each: FixedUpdate, rigid bodies,
//  trigger pass); 3. frame updates, then due timed sequences, delayed calls and tweens;
//  4. late updates; 5. end-of-frame work; 6. render.
void RunFrame(World& world, LoopBackend& backend);

// Runs frames until the backend or the world asks to quit, or `maxFrames` (when >= 0) ran.
// Returns the number of frames run.
std::int64_t RunMainLoop(World& world, LoopBackend& backend, std::int64_t maxFrames = -1);

}  // namespace engine
