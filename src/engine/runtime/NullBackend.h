#pragma once

#include <cstdint>

#include "engine/runtime/LoopBackend.h"

namespace engine {

// The headless backend: no input, no drawing, no waiting; every frame lasts exactly
// `frameSeconds` of (virtual) real time, so runs are fast and repeat exactly for a seed.
class NullBackend : public LoopBackend {
public:
    // frameSeconds <= 0 means 1 / the world's target frame rate, read each frame.
    explicit NullBackend(double frameSeconds = 0.0, std::int64_t maxFrames = -1)
        : frameSeconds_(frameSeconds), maxFrames_(maxFrames) {}

    void PollInput(World& world) override;
    double FrameSeconds() override;
    void Render(World& world) override { (void)world; }
    bool ShouldQuit() override { return maxFrames_ >= 0 && frames_ >= maxFrames_; }

    std::int64_t frames() const { return frames_; }

private:
    double frameSeconds_;
    double currentFrameSeconds_ = 1.0 / 60.0;
    std::int64_t maxFrames_;
    std::int64_t frames_ = 0;
};

}  // namespace engine
