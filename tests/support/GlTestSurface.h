#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"

namespace qs::test {

// A fixed-size window with the GL renderer for the tests that draw through the real GL path:
// under Xvfb when a display is set, else SDL's offscreen driver. `window` or `renderer` is null
// (with `error` saying why) when GL cannot be had; the test decides to skip or fail.
struct GlTestSurface {
    std::unique_ptr<engine::GlWindow> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::string error;

    static GlTestSurface Open(int width, int height) {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        GlTestSurface s;
        engine::WindowOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        options.resizable = false;
        s.window = engine::GlWindow::Open(options, s.error);
        if (!s.window) return s;
        s.renderer = engine::GlRenderer::Create(s.error);
        if (s.renderer) s.renderer->SetSurfaceSize(s.window->WindowSize(), s.window->DrawableSize());
        return s;
    }

    // build/<preset>/screenshots, where these tests leave their pictures for a person to look at.
    static std::filesystem::path ScreenshotDir() {
        const std::filesystem::path out = std::filesystem::path(QS_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(out);
        return out;
    }
};

}  // namespace qs::test
