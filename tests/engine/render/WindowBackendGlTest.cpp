// The windowed loop's backend on a real GL window: when a drawn frame reaches the screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/RenderWorld.h"
#include "engine/render/gl/WindowBackend.h"
#include "engine/runtime/MainLoop.h"
#include "engine/scene/World.h"
#include "GlTestSurface.h"

using namespace engine;

// A frame that ends ahead of its slot is swapped during the pacing wait, once it is drawn; a
// late one stays unswapped while the next frame's update runs (the rasteriser is still drawing
// it) and is swapped before the next frame's drawing is issued. None is ever skipped or
// swapped twice.
TEST(WindowBackendGl, AFrameIsSwappedDuringThePacingWaitOrElseBeforeTheNextOnesDrawing) {
    GlTestSurface s = OpenGlTestSurface(160, 120);
    ASSERT_TRUE(s.renderer);
    World world;
    RenderWorld renderWorld;
    WindowBackend backend(*s.window, *s.renderer, renderWorld);

    RunFrame(world, backend);
    EXPECT_EQ(backend.FramesRendered(), 0) << "drawn, not yet swapped";
    backend.WaitForNextFrame(60);  // the first frame is a whole period ahead of its slot
    EXPECT_EQ(backend.FramesRendered(), 1) << "drawn within the wait, so swapped there";

    RunFrame(world, backend);
    SDL_Delay(60);  // well over a period late
    backend.WaitForNextFrame(60);
    EXPECT_EQ(backend.FramesRendered(), 1) << "a late frame waits for the next one";
    RunFrame(world, backend);
    EXPECT_EQ(backend.FramesRendered(), 2) << "swapped before the next frame's drawing";

    // Nothing to pace (no target rate): every frame is swapped during the next one, and the
    // last one when the run ends.
    backend.QuitAfter(world.time().unscaledTime + 0.05);
    int frames = 0;
    while (!backend.ShouldQuit() && frames < 100) {
        RunFrame(world, backend);
        backend.WaitForNextFrame(0);
        ++frames;
        SDL_Delay(5);
    }
    EXPECT_TRUE(backend.ShouldQuit());
    EXPECT_EQ(backend.FramesRendered(), 3 + frames) << "each frame swapped once, the last at the end";
}
