#include "app/AppHost.h"


#include <malloc.h>

#include <cstdio>

#include "app/UiLabelText.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/render/FrameLog.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/gl/WindowBackend.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiSystem.h"

namespace qs::app {
namespace {

// Headless frames with an end: the null backend plus --quit-after in game time.
class HeadlessBackend : public engine::NullBackend {
public:
    explicit HeadlessBackend(double quitAfter) : quitAfter_(quitAfter) {}
    void PollInput(engine::World& world) override {
        engine::NullBackend::PollInput(world);
        engine::Input::BeginFrame();
        if (afterInput) afterInput();
    }
    void Render(engine::World& world) override {
        if (render) render();
        if (quitAfter_ >= 0.0 && world.time().unscaledTime >= quitAfter_) done_ = true;
    }
    std::function<void()> afterInput;
    std::function<void()> render;
    bool ShouldQuit() override { return done_ || engine::NullBackend::ShouldQuit(); }

private:
    double quitAfter_;
    bool done_ = false;
};

}  // namespace

AppHost::AppHost() = default;

AppHost::~AppHost() {
    // The scene goes first: its renderers and UI hand textures back to the renderer.
    world_.reset();
    renderWorld_.reset();
    windowBackend_.reset();
    labelText_.reset();
    ui_.reset();
    glRenderer_.reset();
    window_.reset();
    if (audioOpen_) engine::Audio::Close();
}

engine::TextureStore& AppHost::textures() {
    if (glRenderer_) return *glRenderer_;
    return *nullRenderer_;
}

bool AppHost::Open(const AppOptions& options, std::string& error) {
    headless_ = options.headless;
    if (headless_ && !options.screenshots.empty()) {
        error = "--screenshot needs a window: leave out --headless (under CI, run inside xvfb-run)";
        return false;
    }
    if (headless_ && options.frameLog) {
        error = "--frame-log measures drawn frames and needs a window: leave out --headless";
        return false;
    }
    world_ = std::make_unique<engine::World>();
    renderWorld_ = std::make_unique<engine::RenderWorld>();
    renderWorld_->Attach(*world_);
    if (headless_) {
        nullRenderer_ = std::make_unique<engine::NullRenderer>();
        renderWorld_->textures = nullRenderer_.get();
        // Nothing is shown: the UI is laid out for its pointers but not drawn, and effects
        // that are only seen are not simulated.
        renderWorld_->drawn = false;
        ui_ = std::make_unique<engine::UiSystem>(*nullRenderer_);
        ui_->SetBuildsDrawList(false);
        if (options.safeArea) ui_->SetSafeAreaInsets(*options.safeArea);
        headlessBackend_ = std::make_unique<HeadlessBackend>(options.quitAfter.value_or(-1.0));
        headlessSize_ = {options.windowWidth, options.windowHeight};
        return true;
    }
    // A fixed threshold: blocks from 128 kB up (the software driver's textures and buffers) are
    // mapped on their own and given back when freed. glibc's default raises the threshold after
    // such frees, and the freed blocks then stay in the heap (paired windowed autoplays of 8 to
    // 14 minutes: about 7 MB less resident, the frame rate unchanged).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    engine::Input::ConfigureSdlHints();
    engine::WindowOptions w;
    w.width = options.windowWidth;
    w.height = options.windowHeight;
    w.fullscreen = options.fullscreen;
    window_ = engine::GlWindow::Open(w, error);
    if (!window_) return false;
    glRenderer_ = engine::GlRenderer::Create(error);
    if (!glRenderer_) {
        error = "the renderer cannot start on this GL driver: " + error;
        return false;
    }
    renderWorld_->textures = glRenderer_.get();
    ui_ = std::make_unique<engine::UiSystem>(*glRenderer_);
    if (options.safeArea) ui_->SetSafeAreaInsets(*options.safeArea);
    labelText_ = std::make_unique<UiLabelText>(ui_->fonts());
    renderWorld_->text = labelText_.get();
    audioOpen_ = engine::Audio::Open();
    windowBackend_ = std::make_unique<engine::WindowBackend>(*window_, *glRenderer_, *renderWorld_);
    for (const ScreenshotRequest& s : options.screenshots) windowBackend_->RequestScreenshot(s.seconds, s.file);
    if (options.quitAfter) windowBackend_->QuitAfter(*options.quitAfter);
    if (options.frameLog) {
        frameLog_ = std::make_unique<engine::FrameLog>();
        // What the game itself holds, beside the resident size (which is mostly the driver's).
        frameLog_->AddGauge("heap_kb", [] {
            const struct mallinfo2 heap = mallinfo2();
            return static_cast<long long>((heap.uordblks + heap.hblkhd) / 1024);
        });
        frameLog_->AddGauge("objects", [this] { return static_cast<long long>(world_->objectCount()); });
        frameLog_->AddGauge("text_entries", [this] { return static_cast<long long>(ui_->textCache().size()); });
        frameLog_->AddGauge("text_pages", [this] { return static_cast<long long>(ui_->textCache().PageCount()); });
        frameLog_->AddGauge("sprites", [this] { return static_cast<long long>(ui_->sprites().size()); });
        frameLog_->AddGauge("gpu_meshes", [this] { return static_cast<long long>(glRenderer_->GpuMeshCount()); });
        frameLog_->AddGauge("textures", [this] { return static_cast<long long>(glRenderer_->LiveTextureCount()); });
        error = frameLog_->Open(*options.frameLog);
        if (!error.empty()) return false;
        windowBackend_->frameLog = frameLog_.get();
    }
    // --speed fast-forwards: more frames of the same length per second, not longer frames. A
    // faster time scale on a slow rasteriser made long game steps per drawn frame (8x at
    // 26 fps: 0.3 s), which the built-in player and every per-frame update felt.
    if (options.speed > 1) windowBackend_->SetFixedFrameClock(true, options.speed);
    if (options.drawEveryFrame) windowBackend_->SetDrawEveryFrame();
    return true;
}

bool AppHost::RequestScreenshot(double gameSeconds, const std::string& file) {
    if (!windowBackend_) return false;
    windowBackend_->RequestScreenshot(gameSeconds, file);
    return true;
}

int AppHost::Run() {
    if (headlessBackend_) {
        auto* backend = static_cast<HeadlessBackend*>(headlessBackend_.get());
        if (headlessUi) {
            engine::UiSystem& ui = *ui_;
            const glm::ivec2 size = headlessSize_;
            engine::Input::SetWindowSize(size.x, size.y);
            backend->afterInput = [this, &ui, size] {
                if (beforeUi) beforeUi();
                ui.SetScreenSize(size);
                ui.ProcessInput();
            };
            backend->render = [&ui] { ui.Render(); };
        } else if (beforeUi) {
            backend->afterInput = beforeUi;
        }
        const auto frames = engine::RunMainLoop(*world_, *headlessBackend_);
        engine::LogInfo("headless run: ", frames, " frames, ", world_->time().time, " s of game time");
        return 0;
    }
    engine::UiSystem& ui = *ui_;
    windowBackend_->afterInput = [this, &ui] {
        if (beforeUi) beforeUi();
        ui.ProcessInput();
    };
    windowBackend_->drawUi = [&ui](glm::ivec2 windowSize) {
        ui.SetScreenSize(windowSize);
        return &ui.Render();
    };
    engine::RunMainLoop(*world_, *windowBackend_);
    if (frameLog_) frameLog_->Finish(windowBackend_->WallSeconds(), world_->time().time);
    // Per drawn frame (on the fixed clock some frames are simulated but not drawn).
    const std::int64_t frames = windowBackend_->FramesRendered();
    const engine::FrameTimings& t = windowBackend_->TotalTimings();
    const double n = frames > 1 ? static_cast<double>(frames - 1) : 1.0;
    const double realSeconds = windowBackend_->WallSeconds();
    char line[320];
    std::snprintf(line, sizeof line,
                  "frames %lld, %.1f fps; per frame: update %.3f ms (cpu %.3f), draw submission %.3f ms (cpu %.3f), "
                  "present (GPU wait) %.3f ms; last frame %d draw calls, %d instances, %d particles",
                  static_cast<long long>(frames), realSeconds > 0 ? static_cast<double>(frames) / realSeconds : 0.0,
                  t.update / n, t.updateCpu / n, t.submit / n, t.submitCpu / n, t.present / n,
                  glRenderer_->Stats().drawCalls, glRenderer_->Stats().meshInstances, glRenderer_->Stats().particles);
    engine::LogInfo(line);
    return windowBackend_->FailedScreenshots() > 0 ? 1 : 0;
}

}  // namespace qs::app
