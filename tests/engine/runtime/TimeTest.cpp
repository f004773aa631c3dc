/*
 * Checks how frame time turns into physics steps, game time and real time, and what ends the main
 * loop. The world is stepped with a fixed frame length, and small behaviours count their calls or
 * ask to quit. Physics steps follow scaled game time, while the real-time clock ignores the scale.
 */
#include <gtest/gtest.h>

#include "scene/TestWorld.h"

namespace engine {
namespace {

using test::Frames;

class StepCounter : public Behaviour {
public:
    int steps = 0, frames = 0;
    float stepDelta = 0;
    void FixedUpdate() override {
        ++steps;
        // Inside FixedUpdate deltaTime reads the 0.02 s step, whatever the frame length or time
        // scale.
        stepDelta = world().time().deltaTime;
    }
    void Update() override { ++frames; }
};

TEST(Time, PhysicsStepsFollowScaledGameTime) {
    struct Case {
        double frameSeconds;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // Steps are scaled game time divided by 0.02 s: 50 frames of 0.02 s at half speed make 0.5 s,
    // hence 25. A frame clamped to 1/3 s would need 16 steps but gets 8, so three give 24.
    const Case cases[] = {
        {1.0 / 50, 1.0f, 50, 50},   // one step a frame
        {1.0 / 100, 1.0f, 100, 50}, // every other frame
        {1.0 / 25, 1.0f, 25, 50},   // two a frame
        {1.0 / 50, 0.5f, 50, 25},   // slow motion
        {1.0 / 50, 0.0f, 50, 0},    // paused
        {1.0, 1.0f, 3, 24},         // long frames clamp to 1/3 s and cap at 8 steps
    };
    for (const Case& c : cases) {
        World world;
        Frames frames(world, c.frameSeconds);
        auto* counter = world.CreateObject("c")->AddComponent<StepCounter>();
        world.time().timeScale = c.timeScale;
        frames.Run(c.frames);
        EXPECT_EQ(counter->steps, c.expectedSteps) << c.frameSeconds << " s x" << c.timeScale;
        EXPECT_EQ(counter->frames, c.frames);
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(counter->stepDelta, 0.02f);
        }
    }
}

TEST(Time, RealTimeGoesOnWhileGameTimeIsPaused) {
    World world;
    Frames frames(world, 0.1);
    world.time().timeScale = 0.0f;
    frames.Run(5);
    EXPECT_DOUBLE_EQ(world.time().time, 0.0);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.0f);
    EXPECT_NEAR(world.time().realtimeSinceStartup, 0.5, 1e-9);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.1f);
    EXPECT_EQ(world.time().frameCount, 5);
    world.time().timeScale = 2.0f;
    frames.Run(5);
    // The five paused frames added nothing; five more of 0.1 s at double speed make 1.0.
    EXPECT_NEAR(world.time().time, 1.0, 1e-6);
}

class Quitter : public Behaviour {
public:
    int at = 0;
    void Update() override {
        // The frame count is already 1 in the first Update, so 0 never matches and means no
        // quitting.
        if (world().time().frameCount == at) world().Quit();
    }
};

TEST(MainLoop, RunsUntilTheWorldOrTheBackendStops) {
    struct Case {
        std::int64_t backendFrames;  // -1: endless
        int quitAt;                  // 0: never
        std::int64_t maxFrames;      // -1: no limit
        std::int64_t expected;
    };
    // Whichever limit comes first ends the loop, and the frame that asks to quit is counted too.
    const Case cases[] = {{-1, 7, -1, 7}, {5, 0, -1, 5}, {-1, 0, 12, 12}, {3, 9, -1, 3}};
    for (const Case& c : cases) {
        World world;
        NullBackend backend(0.0, c.backendFrames);
        world.CreateObject("q")->AddComponent<Quitter>()->at = c.quitAt;
        EXPECT_EQ(RunMainLoop(world, backend, c.maxFrames), c.expected);
        EXPECT_NEAR(world.time().realtimeSinceStartup, c.expected / 60.0, 1e-9) << "headless frames last 1/60 s";
    }
}

}  // namespace
}  // namespace engine
