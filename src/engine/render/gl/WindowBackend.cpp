#include "engine/render/gl/WindowBackend.h"

#include <algorithm>
#include <ctime>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/render/FrameLog.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// CPU time of the calling thread in milliseconds.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double Milliseconds(std::uint64_t from, std::uint64_t to) {
    return static_cast<double>(to - from) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

WindowBackend::WindowBackend(GlWindow& window, GlRenderer& renderer, RenderWorld& renderWorld)
    : window_(window), renderer_(renderer), renderWorld_(renderWorld) {
    SyncSurfaceSize();
}

void WindowBackend::RequestScreenshot(double gameSeconds, std::filesystem::path file) {
    shots_.push_back({gameSeconds, std::move(file)});
    std::stable_sort(shots_.begin(), shots_.end(), [](const Shot& a, const Shot& b) { return a.seconds < b.seconds; });
}

void WindowBackend::SyncSurfaceSize() {
    const glm::ivec2 size = window_.WindowSize(), drawable = window_.DrawableSize();
    renderer_.SetSurfaceSize(size, drawable);
    renderWorld_.viewportSize = glm::vec2(size);
    Input::SetWindowSize(size.x, size.y);
}

void WindowBackend::PollInput(World& world) {
    (void)world;
    Input::BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            SyncSurfaceSize();
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
            window_.ToggleFullscreen();
            SyncSurfaceSize();
        }
        Input::HandleSdlEvent(e);
    }
    if (Input::QuitRequested()) quit_ = true;
    if (afterInput) afterInput();
}

double WindowBackend::WallSeconds() const {
    return firstCounter_ == 0 ? 0.0 : Milliseconds(firstCounter_, SDL_GetPerformanceCounter()) / 1000.0;
}

double WindowBackend::FrameSeconds() {
    if (firstCounter_ == 0) firstCounter_ = SDL_GetPerformanceCounter();
    if (fixedClock_) {
        const double frame = FramePeriod();
        simulatedSeconds_ += frame / speed_;  // wall time this frame stands for
        return frame;
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds =
        lastCounter_ == 0 ? 0.0
                          : static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return seconds;
}

void WindowBackend::TakeDueScreenshots(double gameSeconds) {
    while (!shots_.empty() && shots_.front().seconds <= gameSeconds + 1e-9) {
        const Shot shot = shots_.front();
        shots_.erase(shots_.begin());
        int w = 0, h = 0;
        std::string error;
        if (!renderer_.ReadPixels(pixels_, w, h))
            error = "cannot read the frame's pixels";
        else
            error = ImageWriter::SavePng(shot.file, w, h, pixels_.data());
        if (error.empty()) {
            LogInfo("screenshot at ", gameSeconds, " s: ", shot.file.string());
        } else {
            LogError("screenshot ", shot.file.string(), " failed: ", error);
            ++failedScreenshots_;
        }
    }
}

bool WindowBackend::DrawThisFrame(double gameSeconds) {
    if (!fixedClock_ || drawEveryFrame_) return true;
    const bool shotDue = !shots_.empty() && shots_.front().seconds <= gameSeconds + 1e-9;
    const double wall = WallSeconds();
    const double frame = FramePeriod() / speed_;
    // More than a frame behind the wall clock: simulate on, draw later.
    if (!shotDue && simulatedSeconds_ + frame < wall && wall - lastDrawWall_ < kMaxDrawInterval) return false;
    lastDrawWall_ = wall;
    return true;
}

void WindowBackend::Render(World& world) {
    // Screenshots and the quit time count frame time unscaled: a paused game (time scale 0) is
    // still photographed and still ends.
    const double runTime = world.time().unscaledTime;
    if (!DrawThisFrame(runTime)) {
        PresentPending();  // nothing new to draw: show the last frame now
        // The UI is still laid out: its hit areas must follow panels opened this frame, or a
        // press on the next frame misses them.
        if (drawUi) drawUi(window_.WindowSize());
        if (quitAfter_ >= 0.0 && runTime >= quitAfter_) quit_ = true;
        return;
    }
    const std::uint64_t start = SDL_GetPerformanceCounter();
    const double startCpu = ThreadCpuMs();
    // The queue, the UI list and the shadow map are made while the rasteriser threads may
    // still be drawing the last frame; only then is that frame presented and the rest of this
    // one issued.
    renderWorld_.BuildQueue(queue_);
    const UiDrawList* ui = drawUi ? drawUi(window_.WindowSize()) : nullptr;
    renderer_.Prepare(queue_);
    const std::uint64_t built = SDL_GetPerformanceCounter();
    const double builtCpu = ThreadCpuMs();
    PresentPending();
    const std::uint64_t presented = SDL_GetPerformanceCounter();
    const double presentedCpu = ThreadCpuMs();
    renderer_.Render(queue_, ui);
    const std::uint64_t submitted = SDL_GetPerformanceCounter();
    const double submittedCpu = ThreadCpuMs();
    TakeDueScreenshots(runTime);
    const std::uint64_t end = SDL_GetPerformanceCounter();
    const double endCpu = ThreadCpuMs();

    FrameTimings& t = pending_.timings;
    t = {};
    t.update = renderEnd_ ? Milliseconds(renderEnd_, start) : 0.0;
    t.updateCpu = renderEnd_ ? startCpu - renderEndCpu_ : 0.0;
    t.submit = Milliseconds(start, built) + Milliseconds(presented, submitted);
    t.submitCpu = (builtCpu - startCpu) + (submittedCpu - presentedCpu);
    // What this thread spends on the frame: its update, the building and submission, the
    // screenshots, and its share of the swap (added when it is presented).
    pending_.cpu = t.updateCpu + t.submitCpu + (endCpu - submittedCpu);
    pending_.gameTime = world.time().time;
    pending_.realTime = world.time().realtimeSinceStartup;
    pending_.stats = renderer_.Stats();
    swapPending_ = true;
    if (quitAfter_ >= 0.0 && runTime >= quitAfter_) {
        PresentPending();
        quit_ = true;
    }
    renderEnd_ = end;
    renderEndCpu_ = endCpu;
}

void WindowBackend::PresentPending() {
    if (!swapPending_) return;
    swapPending_ = false;
    const std::uint64_t before = SDL_GetPerformanceCounter();
    const double beforeCpu = ThreadCpuMs();
    window_.SwapBuffers();
    const std::uint64_t end = SDL_GetPerformanceCounter();
    const double endCpu = ThreadCpuMs();
    const double endProcessCpu = ProcessCpuMs();
    FrameTimings& t = pending_.timings;
    t.present = Milliseconds(before, end);
    last_ = t;
    if (frames_ > 0) {  // the first frame also pays for shader compiles and uploads
        total_.update += t.update;
        total_.submit += t.submit;
        total_.present += t.present;
        total_.updateCpu += t.updateCpu;
        total_.submitCpu += t.submitCpu;
    }
    if (frameLog && frames_ > 0) {
        FrameSample sample;
        sample.frame = lastPresentEnd_ ? Milliseconds(lastPresentEnd_, end) : 0.0;
        sample.update = t.update;
        sample.updateCpu = t.updateCpu;
        sample.submit = t.submit;
        sample.submitCpu = t.submitCpu;
        sample.present = t.present;
        sample.frameCpu = pending_.cpu + (endCpu - beforeCpu);
        // Every thread's CPU between two presents, less this thread's own time outside its
        // frames (the pacing wait spins its end).
        sample.processCpu = endProcessCpu - lastProcessCpu_ - ((endCpu - lastEndCpu_) - sample.frameCpu);
        sample.drawCalls = pending_.stats.drawCalls;
        sample.instances = pending_.stats.meshInstances;
        sample.particles = pending_.stats.particles;
        // Wall seconds: when fast-forwarding the world's real clock runs `speed` times faster.
        frameLog->Add(sample, fixedClock_ ? WallSeconds() : pending_.realTime, pending_.gameTime);
    }
    lastPresentEnd_ = end;
    lastEndCpu_ = endCpu;
    lastProcessCpu_ = endProcessCpu;
    ++frames_;
}

void WindowBackend::PresentIfDrawnWithin(double ms) {
    if (swapPending_ && renderer_.WaitUntilDrawn(ms)) PresentPending();
}

std::uint64_t WindowBackend::NextFrameDeadline(std::uint64_t previous, std::uint64_t now, std::uint64_t period) {
    if (previous == 0) return now + period;
    const std::uint64_t deadline = previous + period;
    // More than a frame behind: count from now. (Counting from now plus a period here made
    // every slow frame sleep a whole period more.)
    if (now > deadline + period) return now;
    return deadline;
}

void WindowBackend::WaitForNextFrame(int targetFrameRate) {
    if (fixedClock_) {
        frameRate_ = targetFrameRate;
        if (firstCounter_ == 0 || drawEveryFrame_) return;
        // Never run ahead of the wall clock; far behind it (a stall, a machine too slow for
        // the time scale), drop the backlog: the game slows down instead of racing to catch up.
        const double wall = WallSeconds();
        if (wall - simulatedSeconds_ > kMaxBacklogSeconds) simulatedSeconds_ = wall;
        bool waited = false;
        if (simulatedSeconds_ > WallSeconds()) {  // time to spare: show the frame once drawn
            PresentIfDrawnWithin((simulatedSeconds_ - WallSeconds()) * 1000.0);
            waited = true;
        }
        while (simulatedSeconds_ > WallSeconds()) {
            const double ms = (simulatedSeconds_ - WallSeconds()) * 1000.0;
            if (ms > 2.0) SDL_Delay(static_cast<Uint32>(ms - 1.0));
            waited = true;
        }
        if (waited) {  // leave the wait out of the next frame's update time
            renderEnd_ = SDL_GetPerformanceCounter();
            renderEndCpu_ = ThreadCpuMs();
        }
        return;
    }
    if (targetFrameRate <= 0) return;
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const std::uint64_t period = freq / static_cast<std::uint64_t>(targetFrameRate);
    std::uint64_t now = SDL_GetPerformanceCounter();
    frameDeadline_ = NextFrameDeadline(frameDeadline_, now, period);
    // Ahead of time, the frame is shown as soon as it is drawn. One the rasteriser is still
    // drawing at the deadline (or a late one) is shown only once the next frame's update has
    // run, which overlaps that drawing: waiting for it here would leave the rasteriser idle
    // during the update.
    if (now < frameDeadline_) {
        PresentIfDrawnWithin(Milliseconds(now, frameDeadline_));
        now = SDL_GetPerformanceCounter();
    }
    // vsync usually did the waiting already; sleep off what is left, the last bit spinning.
    while (now < frameDeadline_) {
        const double ms = Milliseconds(now, frameDeadline_);
        if (ms > 2.0) SDL_Delay(static_cast<Uint32>(ms - 1.0));
        now = SDL_GetPerformanceCounter();
        if (ms <= 2.0) {
            while (SDL_GetPerformanceCounter() < frameDeadline_) {
            }
            break;
        }
    }
    // renderEnd_ is where this frame's update time starts counting: leave out the wait.
    renderEnd_ = SDL_GetPerformanceCounter();
    renderEndCpu_ = ThreadCpuMs();
}

}  // namespace engine
