#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include "GlTestSurface.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/RenderQueue.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace qs::test {

// One frame read back from the window, rows from the bottom as GL gives them.
struct Shot {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// Pixels inside a label's box that differ clearly from the box's first corner: a label that
// draws nothing (a missing glyph, a box off screen, a panel that never opened) has none.
inline int InkPixels(const Shot& shot, engine::Text& text, float scale) {
    const glm::vec4 b = text.rectTransform().CanvasBounds();
    const int x0 = std::max(0, static_cast<int>(b.x * scale));
    const int x1 = std::min(shot.width, static_cast<int>((b.x + b.z) * scale));
    const int y0 = std::max(0, static_cast<int>(shot.height - (b.y + b.w) * scale));
    const int y1 = std::min(shot.height, static_cast<int>(shot.height - b.y * scale));
    if (x0 >= x1 || y0 >= y1) return 0;
    const std::uint8_t* corner = shot.At(x0, y0);
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = shot.At(x, y);
            n += std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) + std::abs(p[2] - corner[2]) > 120 ? 1 : 0;
        }
    return n;
}

// A headless world at 60 frames per second whose UI draws into a GlTestSurface's window; each
// Shoot reads the frame back and keeps it as build/<preset>/screenshots/<name>.png for a
// person to look at. Declared after the record and configuration it shows, so the panels go
// before them.
struct ScreenshotStage {
    explicit ScreenshotStage(GlTestSurface& s) : surface(s), ui(*s.renderer) {
        ui.SetScreenSize(s.window->DrawableSize());
    }

    GlTestSurface& surface;
    std::filesystem::path out = GlTestSurface::ScreenshotDir();
    engine::World world;
    engine::NullBackend backend{1.0 / 60.0};
    engine::UiSystem ui;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::RunFrame(world, backend);
            ui.Render();
        }
    }
    float Scale() const { return ui.canvasScale(); }
    Shot Shoot(const std::string& name, glm::vec4 clear = {0.32f, 0.45f, 0.36f, 1.0f}) {
        engine::RenderQueue queue;
        queue.clearColor = clear;
        surface.renderer->Render(queue, &ui.drawList());
        Shot shot;
        const bool read = surface.renderer->ReadPixels(shot.rgba, shot.width, shot.height);
        EXPECT_TRUE(read) << name;
        if (read)
            engine::ImageWriter::SavePng(out / (name + ".png"), shot.width, shot.height, shot.rgba.data());
        return shot;
    }
};

}  // namespace qs::test
