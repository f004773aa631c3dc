// A small real GL window and its renderer for the GL tests (offscreen when there is no display).
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"

struct GlTestSurface {
    std::unique_ptr<engine::GlWindow> window;
    std::unique_ptr<engine::GlRenderer> renderer;  // declared last: released before its window
};

// Either member is null (and the test has failed) when the window or the renderer cannot be made.
inline GlTestSurface OpenGlTestSurface(int width, int height) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowOptions o;
    o.width = width;
    o.height = height;
    o.vsync = false;
    std::string error;
    GlTestSurface s;
    s.window = engine::GlWindow::Open(o, error);
    EXPECT_NE(s.window, nullptr) << error;
    if (s.window) s.renderer = engine::GlRenderer::Create(error);
    EXPECT_NE(s.renderer, nullptr) << error;
    return s;
}
