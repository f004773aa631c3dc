// The demo's UI panel, driven headless (layout, clicks, scrolling) and drawn once through
// the real GL renderer (offscreen when there is no display) to check what it shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../engine/ui/FakeTextureStore.h"
#include "app/demo/DemoUi.h"
#include "engine/input/Input.h"
#include "engine/render/ImageWriter.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "../support/GlTestSurface.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::PointerEvent;
using qs::app::DemoUi;

// Holds one demo panel and the world and UI system it lives in, so each test builds its own from a
// texture store and a screen size. The first test reads sizes and feeds pointer events, while the
// second hands the UI's draw list to the renderer and reads the pixels back. The store is passed
// by reference and must outlive the run. Members are destroyed in reverse order, so the UI system
// goes before the world.
struct DemoRun {
    engine::World world;
    engine::NullBackend backend{1.0 / 60.0};
    engine::UiSystem ui;
    DemoUi* demo;
    DemoRun(engine::TextureStore& textures, glm::ivec2 screen) : ui(textures) {
        ui.SetScreenSize(screen);
        demo = DemoUi::Build(world, ui);
        Frame(2);
    }
    // The world steps before the UI renders, so the draw list and layout read afterwards reflect
    // that step.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine::RunFrame(world, backend);
            ui.Render();
        }
    }
    // Down and up share one pointer id and one point, with no frame between them.
    void Tap(glm::vec2 window) {
        ui.HandlePointer({PointerEvent::Kind::Down, 0, window});
        ui.HandlePointer({PointerEvent::Kind::Up, 0, window});
    }
};

TEST(DemoUiTest, EveryLanguageLineFitsAndTheControlsWork) {
    FakeTextureStore textures;
    DemoRun run(textures, {1280, 720});
    for (int i = 0; i < DemoUi::kLanguageCount; ++i) {
        SCOPED_TRACE(DemoUi::kSamples[i].code);
        engine::Text* line = run.demo->sampleLine(i);
        // The lower bound keeps an empty or unmeasured line from passing the fit check below.
        EXPECT_GT(line->preferredWidth(), 100.0f);
        EXPECT_LE(line->preferredWidth(), line->rectTransform().size().x);
    }
    // Everything inside the window.
    const glm::vec2 centre = run.demo->ClickButtonWindowCentre();
    EXPECT_GT(centre.x, 640);
    EXPECT_LT(centre.x, 1280);
    EXPECT_GT(centre.y, 0);
    EXPECT_LT(centre.y, 720);

    run.Tap(centre);
    run.Frame();
    // No frame follows this tap, so the count checked next must already change while the up event
    // is handled.
    run.Tap(centre);
    EXPECT_EQ(run.demo->clicks(), 2);

    // The list scrolls when dragged.
    engine::RectTransform& view = run.demo->list()->rectTransform();
    const glm::vec4 r = view.rect();
    const glm::vec2 c = view.LocalToCanvas({r.x + r.z / 2, r.y + r.w / 2});
    // Canvas y grows upwards and window y downwards, hence the flip: at a scale of 1, canvas y 500
    // becomes window y 220.
    const glm::vec2 start{c.x * run.ui.canvasScale(), 720 - c.y * run.ui.canvasScale()};
    run.ui.HandlePointer({PointerEvent::Kind::Down, 1, start});
    // Both moves are measured from the start, so the drag totals 80 pixels upwards, not 110.
    run.ui.HandlePointer({PointerEvent::Kind::Move, 1, start - glm::vec2(0, 30)});
    run.ui.HandlePointer({PointerEvent::Kind::Move, 1, start - glm::vec2(0, 80)});
    run.ui.HandlePointer({PointerEvent::Kind::Up, 1, start - glm::vec2(0, 80)});
    EXPECT_LT(run.demo->list()->normalizedPosition().y, 1.0f);
}

TEST(DemoUiTest, DrawnThroughTheRendererItShowsThePanelAndItsText) {
    qs::test::GlTestSurface surface = qs::test::GlTestSurface::Open(1280, 720);
    // A missing window skips the test, but a window without a renderer fails it.
    if (!surface.window) GTEST_SKIP() << "no GL: " << surface.error;
    ASSERT_NE(surface.renderer, nullptr) << surface.error;
    auto& window = surface.window;
    auto& renderer = surface.renderer;
    {
        DemoRun run(*renderer, window->DrawableSize());
        engine::RenderQueue queue;
        // The queue is empty and clears to black, so any colour in the picture comes from the UI's
        // draw list.
        queue.clearColor = {0, 0, 0, 1};
        renderer->Render(queue, &run.ui.drawList());
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->ReadPixels(rgba, w, h));
        engine::ImageWriter::SavePng(std::filesystem::path(QS_BINARY_DIR) / "demo_ui.png", w, h, rgba.data());
        // The panel covers the right part of the window; the left stays clear.
        auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; };
        EXPECT_EQ(at(100, 360)[0] + at(100, 360)[1] + at(100, 360)[2], 0);
        EXPECT_GT(at(1000, 360)[2], 0);
        // The language lines hold bright glyph pixels.
        int bright = 0;
        // Scans 460 by 360 pixels, 165600 in all, so the 2000 asked for is little more than one
        // percent.
        for (int y = 60; y < 420; ++y)
            for (int x = 800; x < 1260; ++x)
                bright += at(x, y)[0] > 200 && at(x, y)[1] > 200;
        EXPECT_GT(bright, 2000);
    }
}

}  // namespace
