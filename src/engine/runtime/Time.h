#pragma once

#include <cstdint>

namespace engine {

// The clocks of one world. Written by the world's frame phases (see MainLoop.h); game code
// reads them and may set timeScale, fixedDeltaTime and targetFrameRate.
//
// Game time advances by real time times timeScale; real ("unscaled") time always advances.
// Inside a physics step deltaTime reads fixedDeltaTime and time reads the step's time, so code
// that uses deltaTime works the same in either update.
class Time {
public:
    // Seconds of game time since the previous frame (or the step length inside a physics step).
    float deltaTime = 0.0f;
    // Seconds of real time since the previous frame, clamped to maximumDeltaTime.
    float unscaledDeltaTime = 0.0f;
    // Length of one physics step in game seconds.
    float fixedDeltaTime = 0.02f;
    // Game time per real time; 0 pauses game time (physics steps, game-time waits and tweens).
    // Negative values are treated as 0.
    float timeScale = 1.0f;
    // Game seconds since the world started (at the start of this frame, or of the physics step).
    double time = 0.0;
    // Game seconds at the start of the current (or last) physics step.
    double fixedTime = 0.0;
    // Real seconds since start-up, as reported by the loop's clock (virtual in headless runs).
    double realtimeSinceStartup = 0.0;
    // Real seconds since the world started, sum of the clamped frame times.
    double unscaledTime = 0.0;
    // Frames begun so far; the first frame is 1.
    std::int64_t frameCount = 0;
    // Requested frames per second; the windowed backend paces to it, headless runs step by 1/it.
    int targetFrameRate = 60;
    // A frame longer than this (a debugger stop, a slow load) counts as this long.
    float maximumDeltaTime = 1.0f / 3.0f;
    // At most this many physics steps per frame; the backlog beyond is dropped.
    int maxFixedStepsPerFrame = 8;
    // True while physics steps run (FixedUpdate, rigid bodies, the trigger pass).
    bool inFixedTimeStep = false;
};

}  // namespace engine
