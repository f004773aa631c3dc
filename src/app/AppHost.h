#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "engine/render/UiDrawList.h"

namespace engine {
class FontLibrary;
class GlRenderer;
class GlWindow;
class LabelTextSource;
class LoopBackend;
class NullRenderer;
class RenderWorld;
class WindowBackend;
class World;
}  // namespace engine

namespace qs::app {

// Everything a run needs around its scene: the world, the render world, and either a window
// with GL, sound and input, or (with --headless) the null backends. Applies --window,
// --fullscreen, --screenshot and --quit-after. One per process run.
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
    engine::FontLibrary& fonts() { return *fonts_; }
    bool headless() const { return headless_; }

    // The UI pass: fills the draw list once a frame after all updates (windowed runs only).
    std::function<void(engine::UiDrawList&)> buildUi;

    // Runs frames until the window closes or --quit-after passes. Returns the process exit
    // code: 0, or 1 when a screenshot could not be written. Logs the frame timings.
    int Run();

private:
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::RenderWorld> renderWorld_;
    std::unique_ptr<engine::FontLibrary> fonts_;
    std::unique_ptr<engine::LabelTextSource> labelText_;
    std::unique_ptr<engine::GlWindow> window_;
    std::unique_ptr<engine::GlRenderer> glRenderer_;
    std::unique_ptr<engine::NullRenderer> nullRenderer_;
    std::unique_ptr<engine::WindowBackend> windowBackend_;
    std::unique_ptr<engine::LoopBackend> headlessBackend_;
    bool headless_ = false;
    bool audioOpen_ = false;
};

}  // namespace qs::app
