/*
 * Checks easing curves and the tweens built on them, from start through delay, loops, pause and
 * kill to the end value. Tweens are made on the world's runner, set up by chained calls, and
 * advanced as the world's frames run. The target's address is the key by which later calls find,
 * pause or end them. Frames of 0.1 s keep the expected positions easy to work out, mostly with
 * linear easing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/TweenRunner.h"
#include "scene/TestWorld.h"

namespace engine {
namespace {

using test::Frames;

TEST(Easing, CurvesHaveTheirStandardShape) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    // Expected values follow from the curves: InOutQuint at 0.25 is 16 * 0.25^5 = 0.015625. InBack
    // dips below 0 and OutBack rises above 1 by the same amount, so results must not be assumed to
    // stay within 0 to 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuint, 0.5f, 0.5f},   {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.at), c.expected, 1e-5f) << int(c.ease) << "@" << c.at;
    // Whatever happens in between, a curve must begin at 0 and end at 1, or a tween would jump at
    // its ends.
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InBack, Ease::OutBack,
                   Ease::InOutBack, Ease::InOutQuint}) {
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f) << int(e);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f) << int(e);
    }
}

TEST(Tweens, RealTimeTweensRunWhileGameTimeIsPaused) {
    World world;
    Frames frames(world, 0.1);
    Transform& t = world.CreateObject("t")->transform();
    float alpha = 0.0f;
    world.tweens().Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // The address only identifies the tween's target; the value is written by the callback.
    world.tweens().Float(&alpha, 0.0f, 1.0f, 1.0f, [&](float v) { alpha = v; }).SetEase(Ease::Linear).SetRealtime();
    world.time().timeScale = 0.0f;
    frames.Run(5);
    EXPECT_FLOAT_EQ(t.position().x, 0.0f);
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    world.time().timeScale = 1.0f;
    frames.Run(5);
    // The move has had just 0.5 s of game time, half of its second, while the real-time tween has
    // had its full 1.0 s.
    EXPECT_NEAR(t.position().x, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
}

TEST(Tweens, DelayCallbacksAndTheExactEndValue) {
    World world;
    Frames frames(world, 0.1);
    Transform& t = world.CreateObject("t")->transform();
    t.SetLocalScale(glm::vec3(1.0f));
    std::vector<std::string> log;
    int updates = 0;
    world.tweens()
        .Scale(t, glm::vec3(2.0f), 0.35f)
        .SetEase(Ease::OutBack)
        .SetDelay(0.2f)
        .OnStart([&] { log.push_back("start@" + std::to_string(world.time().frameCount)); })
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { log.push_back("complete@" + std::to_string(world.time().frameCount)); });
    t.SetLocalScale(glm::vec3(1.5f));  // the start value is read when the delay ends
    frames.Run(2);
    EXPECT_TRUE(log.empty() || log[0] == "start@2");
    frames.Run(10);
    // The delay ends at 0.2 s, in frame 2, and the 0.35 s run ends at 0.55 s, so the first frame
    // past it is frame 6.
    EXPECT_EQ(log, (std::vector<std::string>{"start@2", "complete@6"}));
    // One update each in frames 2 to 6, the starting and the completing frame included.
    EXPECT_EQ(updates, 5);
    // Compared exactly: the last step must land on the end value itself, although OutBack
    // overshoots it on the way.
    EXPECT_EQ(t.localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(world.tweens().IsTweening(&t));
}

TEST(Tweens, LoopsKillPauseAndComplete) {
    struct Case {
        const char* name;
        int cycles;
        LoopType type;
        int framesRun;  // of 0.1 s; each cycle lasts 0.4 s
        float expectedX;
        bool stillRunning;
    };
    // Two yoyo cycles take 0.8 s and end back at 0; three take 1.2 s and end at 4. At 0.6 s a
    // looping tween is halfway through its second cycle, so x is 2 whether it restarts or turns
    // back.
    const Case cases[] = {
        {"yoyo there and back", 2, LoopType::Yoyo, 10, 0.0f, false},
        {"yoyo three cycles", 3, LoopType::Yoyo, 12, 4.0f, false},
        {"restart mid-cycle", 2, LoopType::Restart, 6, 2.0f, true},
        {"yoyo forever", -1, LoopType::Yoyo, 6, 2.0f, true},
    };
    for (const Case& c : cases) {
        World world;
        Frames frames(world, 0.1);
        Transform& t = world.CreateObject("t")->transform();
        world.tweens().MoveLocal(t, {4, 0, 0}, 0.4f).SetEase(Ease::Linear).SetLoops(c.cycles, c.type);
        frames.Run(c.framesRun);
        EXPECT_NEAR(t.localPosition().x, c.expectedX, 1e-4f) << c.name;
        EXPECT_EQ(world.tweens().IsTweening(&t), c.stillRunning) << c.name;
    }

    World world;
    Frames frames(world, 0.1);
    Transform& t = world.CreateObject("t")->transform();
    bool completed = false;
    Tween h = world.tweens().MoveLocal(t, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    frames.Run(2);
    world.tweens().Pause(&t);
    frames.Run(5);
    // Two frames cover 0.2 of the way to 4, which is 0.8; the paused frames add nothing, and the
    // frame after Play brings it to 1.2.
    EXPECT_NEAR(t.localPosition().x, 0.8f, 1e-4f);
    world.tweens().Play(&t);
    frames.Run();
    EXPECT_NEAR(t.localPosition().x, 1.2f, 1e-4f);
    // Killing with complete set jumps to the end value and runs OnComplete before returning how
    // many tweens were ended.
    EXPECT_EQ(world.tweens().Kill(&t, /*complete=*/true), 1);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(t.localPosition().x, 4.0f);
    EXPECT_FALSE(h.IsActive());
    h.SetEase(Ease::InQuad).Kill();  // a stale handle does nothing

    world.tweens().MoveLocal(t, {0, 0, 0}, 1.0f).OnComplete([&] { completed = false; });
    // A plain kill leaves the value where it is. No frame has run since this tween was made, so x
    // is still 4.
    world.tweens().Kill(&t);
    frames.Run(20);
    EXPECT_TRUE(completed) << "a killed tween does not complete";
    EXPECT_FLOAT_EQ(t.localPosition().x, 4.0f);
}

TEST(Tweens, MovingOntoAMovingTargetAndTargetsThatGoAway) {
    World world;
    Frames frames(world, 0.1);
    Transform& coin = world.CreateObject("coin")->transform();
    GameObject* tank = world.CreateObject("tank");
    world.tweens().MoveTo(coin, tank->transform(), 1.0f).SetEase(Ease::InQuad);
    for (int i = 0; i < 10; ++i) {
        // The destination is read anew as the tween runs, so after ten frames the coin is at the
        // tank's last place, x = 9, not where the tank stood at the start.
        tank->transform().SetPosition({float(i), 0, 5});
        frames.Run();
    }
    EXPECT_NEAR(coin.position().x, 9.0f, 1e-4f);
    EXPECT_NEAR(coin.position().z, 5.0f, 1e-4f);

    // The followed object is destroyed half-way: the tween ends where it last was.
    world.tweens().MoveTo(coin, tank->transform(), 1.0f);
    tank->transform().SetPosition({20, 0, 0});
    frames.Run(3);
    world.Destroy(tank);
    // These frames take the tween past its 1 s, so it has also left the runner before the next
    // check counts active tweens.
    frames.Run(10);
    EXPECT_NEAR(coin.position().x, 20.0f, 1e-4f);

    // The tweened object itself is destroyed: its tweens go with it.
    GameObject* box = world.CreateObject("box");
    world.tweens().Move(box->transform(), {1, 1, 1}, 1.0f);
    world.Destroy(box);
    frames.Run(3);
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
