#pragma once

namespace engine {

class World;

// What differs between a windowed and a headless run of the main loop.
class LoopBackend {
public:
    virtual ~LoopBackend() = default;
    // Phase 1: gather input events (window events, pointers, keys, the back key).
    virtual void PollInput(World& world) = 0;
    // Real seconds since the previous frame (the first call: since start-up or 0).
    virtual double FrameSeconds() = 0;
    // Phase 6: draw the 3D world and UI, present the frame.
    virtual void Render(World& world) = 0;
    // The player closed the window (or a headless run reached its end).
    virtual bool ShouldQuit() = 0;
    // After a frame: wait as needed to keep `targetFrameRate` (vsync may do it instead).
    virtual void WaitForNextFrame(int targetFrameRate) { (void)targetFrameRate; }
};

}  // namespace engine
