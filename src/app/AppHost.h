#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/render/UiDrawList.h"

namespace engine {
class FrameLog;
class GlRenderer;
class GlWindow;
class LabelTextSource;
class LoopBackend;
class NullRenderer;
class RenderWorld;
class UiSystem;
class WindowBackend;
class World;
}  // namespace engine

namespace qs::app {

// Everything a run needs around its scene: the world, the render world, and either a window
// with GL, sound and input, or (with --headless) the null backends. Applies --window,
// --fullscreen, --screenshot, --quit-after and --frame-log. One per process run.
class AppHost {
public:
    AppHost();
    ~AppHost();

    // False with a message when the window or GL cannot be had, or the options contradict
    // each other (screenshots need a window).
    bool Open(const AppOptions& options, std::string& error);

    engine::World& world() { return *world_; }
    engine::RenderWorld& renderWorld() { return *renderWorld_; }
    // GL textures, or ids only when headless.
    engine::TextureStore& textures();
    // The UI of the run: pointers are dispatched after input polling, canvases drawn over
    // the 3D world (windowed runs; headless runs lay nothing out).
    engine::UiSystem& ui() { return *ui_; }
    bool headless() const { return headless_; }
    // Runs every frame after input was polled and before the UI dispatches it: where the
    // built-in player pushes its pointer events. Set before Run.
    std::function<void()> beforeUi;
    // Headless runs lay the UI out and dispatch pointers too (the built-in player presses it),
    // on a virtual window of the --window size. Set before Run.
    bool headlessUi = false;
    // A screenshot of the first frame at or after `gameSeconds` (windowed runs; false headless).
    bool RequestScreenshot(double gameSeconds, const std::string& file);

    // Runs frames until the window closes or --quit-after passes. Returns the process exit
    // code: 0, or 1 when a screenshot could not be written. Logs the frame timings.
    int Run();

private:
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::RenderWorld> renderWorld_;
    std::unique_ptr<engine::UiSystem> ui_;
    std::unique_ptr<engine::LabelTextSource> labelText_;
    std::unique_ptr<engine::GlWindow> window_;
    std::unique_ptr<engine::GlRenderer> glRenderer_;
    std::unique_ptr<engine::NullRenderer> nullRenderer_;
    std::unique_ptr<engine::WindowBackend> windowBackend_;
    std::unique_ptr<engine::FrameLog> frameLog_;
    std::unique_ptr<engine::LoopBackend> headlessBackend_;
    bool headless_ = false;
    glm::ivec2 headlessSize_{1280, 720};
    bool audioOpen_ = false;
};

}  // namespace qs::app
