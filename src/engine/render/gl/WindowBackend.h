#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawList.h"
#include "engine/runtime/LoopBackend.h"

namespace engine {

class FrameLog;
class GlRenderer;
class GlWindow;
class RenderWorld;

// Where one windowed frame's time went, in real milliseconds (averaged by the caller).
struct FrameTimings {
    double update = 0.0;  // from the end of the previous frame's render to this render: input and every update phase
    double submit = 0.0;  // building the queue and the UI list, and issuing the GL calls
    double present = 0.0; // the buffer swap: waiting for the rasteriser (and vsync)
    // CPU time this thread spent in `update` and `submit` (waiting excluded). With a software
    // rasteriser `submitCpu` includes the driver's vertex work, which runs on this thread.
    double updateCpu = 0.0;
    double submitCpu = 0.0;
};

// The main loop's windowed backend: SDL events to the input module, real time from the
// performance counter, the frame drawn through the GL renderer and presented, pacing to
// the target frame rate where vsync does not. Also takes the screenshots asked for on the
// command line (after that much game time) and ends the run after a set game time.
class WindowBackend : public LoopBackend {
public:
    WindowBackend(GlWindow& window, GlRenderer& renderer, RenderWorld& renderWorld);

    // Called at the end of input polling, before any update (the UI dispatches pointers).
    std::function<void()> afterInput;
    // Called once a frame after all updates: the UI's draw list, drawn over the 3D pass
    // (null: no UI). It is told the window size in pixels.
    std::function<const UiDrawList*(glm::ivec2 windowSize)> drawUi;

    // Seconds here are the world's frame time summed unscaled (Time::unscaledTime): game time
    // that runs on while the game is paused.
    void RequestScreenshot(double gameSeconds, std::filesystem::path file);
    // Where each drawn frame's figures go (null: nowhere). Not owned.
    FrameLog* frameLog = nullptr;

    // Quits once this much unscaled game time has passed (after taking due screenshots).
    void QuitAfter(double gameSeconds) { quitAfter_ = gameSeconds; }
    // Screenshots that could not be written; each was logged.
    int FailedScreenshots() const { return failedScreenshots_; }
    // Fast-forward: steps the world on a fixed clock, each frame 1/targetFrameRate seconds long
    // as in a headless run, `speed` of them in the wall-clock time of one, instead of by the
    // measured frame time. A frame is drawn only once the simulation has caught up with the
    // wall clock (but at least every kMaxDrawInterval, and always when a screenshot is due);
    // the UI is laid out every frame, drawn or not, as headless runs do. The game then plays
    // exactly as headless and as at normal speed, only faster: a slow rasteriser costs drawn
    // frames, never coarser game steps.
    void SetFixedFrameClock(bool on, int speed = 1) {
        fixedClock_ = on;
        speed_ = speed > 0 ? speed : 1;
    }
    // The fixed clock as fast as the machine goes, every frame drawn: a fixed amount of work
    // for comparing two builds (benchmarks).
    void SetDrawEveryFrame() {
        fixedClock_ = true;
        drawEveryFrame_ = true;
    }
    static constexpr double kMaxDrawInterval = 0.1;  // wall seconds between drawn frames at most
    static constexpr double kMaxBacklogSeconds = 0.25;  // real seconds the fixed clock may lag

    void PollInput(World& world) override;
    double FrameSeconds() override;
    void Render(World& world) override;
    bool ShouldQuit() override { return quit_; }
    void WaitForNextFrame(int targetFrameRate) override;

    // Pacing to the target rate: the deadline of the frame that just ended, given the last
    // one's (0 before the first frame), the time now and the frame period, all in counter
    // ticks. The caller waits until the returned deadline when it is still ahead; a late frame
    // waits for nothing, and one more than a period late starts the count again from now
    // rather than racing to catch up.
    static std::uint64_t NextFrameDeadline(std::uint64_t previous, std::uint64_t now, std::uint64_t period);

    const FrameTimings& LastTimings() const { return last_; }
    // Sums over every frame so far, and the frame count, for averages.
    const FrameTimings& TotalTimings() const { return total_; }
    std::int64_t FramesRendered() const { return frames_; }
    // Wall-clock seconds since the first frame (the world's real time runs faster when
    // fast-forwarding).
    double WallSeconds() const;
    const RenderQueue& Queue() const { return queue_; }

private:
    struct Shot {
        double seconds;
        std::filesystem::path file;
    };
    void SyncSurfaceSize();
    // Swaps the frame drawn last, if it is not shown yet, and logs its figures.
    void PresentPending();
    // Presents the pending frame if the rasteriser finishes it within `ms`.
    void PresentIfDrawnWithin(double ms);
    void TakeDueScreenshots(double gameSeconds);

    GlWindow& window_;
    GlRenderer& renderer_;
    RenderWorld& renderWorld_;
    RenderQueue queue_;
    std::vector<Shot> shots_;
    std::vector<std::uint8_t> pixels_;
    double quitAfter_ = -1.0;
    bool quit_ = false;
    int failedScreenshots_ = 0;
    std::uint64_t lastCounter_ = 0;
    std::uint64_t frameDeadline_ = 0;
    std::uint64_t renderEnd_ = 0;
    std::uint64_t lastPresentEnd_ = 0;
    double renderEndCpu_ = 0.0;
    double lastEndCpu_ = 0.0, lastProcessCpu_ = 0.0;  // at the end of the last drawn frame
    FrameTimings last_, total_;
    // The frame issued but not yet swapped: a late frame is presented only after the next
    // frame's update and scene building, which run while the rasteriser threads draw it.
    struct PendingFrame {
        FrameTimings timings;
        double cpu = 0.0;  // this thread's CPU on it so far
        double gameTime = 0.0, realTime = 0.0;
        RenderStats stats;
    };
    PendingFrame pending_;
    bool swapPending_ = false;
    std::int64_t frames_ = 0;
    // The fixed clock: real seconds simulated so far against the wall clock since the first frame.
    bool fixedClock_ = false;
    bool drawEveryFrame_ = false;
    int frameRate_ = 60;  // the world's target rate, as last seen by WaitForNextFrame
    double simulatedSeconds_ = 0.0;
    int speed_ = 1;
    std::uint64_t firstCounter_ = 0;  // the first frame's counter: WallSeconds counts from it
    double lastDrawWall_ = 0.0;
    bool DrawThisFrame(double gameSeconds);
    // Seconds per frame at the world's target rate (60 when it sets none).
    double FramePeriod() const { return 1.0 / static_cast<double>(frameRate_ > 0 ? frameRate_ : 60); }
};

}  // namespace engine
