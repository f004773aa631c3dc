#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tank/ButtonActionHandler_.h"
#include "tank/PressDetector.h"

namespace qs::test {
namespace {

constexpr float kFrame = 0.02f;

void Frames(engine::World& world, int count) {
    for (int i = 0; i < count; ++i) {
        world.BeginFrame(kFrame);
        while (world.StepFixed()) {
        }
        world.UpdatePhase();
        world.SequencePhase();
        world.LateUpdatePhase();
        world.EndOfFramePhase();
    }
}

struct Counts {
    int down = 0, up = 0, held = 0;
};

template <class T>
T* Make(engine::World& world, Counts& counts) {
    T* c = world.CreateObject("Button")->AddComponent<T>();
    c->onPointerDown = [&counts] { ++counts.down; };
    c->onPointerUp = [&counts] { ++counts.up; };
    c->whilePointerPressed = [&counts] { ++counts.held; };
    return c;
}

TEST(PressDetectorTest, RaisesEveryFrameWhileHeld) {
    engine::World world;
    Counts n;
    PressDetector* p = Make<PressDetector>(world, n);
    Frames(world, 1);
    p->OnPointerDown();
    EXPECT_EQ(n.held, 1) << "at once";
    EXPECT_EQ(n.down, 1);
    Frames(world, 5);
    EXPECT_EQ(n.held, 6);
    p->OnPointerUp();
    Frames(world, 5);
    EXPECT_EQ(n.held, 6);
    EXPECT_EQ(n.up, 1);
}

TEST(PressDetectorTest, ExitThenReleaseRaisesUpTwiceAndAnInactiveButtonIgnoresPresses) {
    engine::World world;
    Counts n;
    PressDetector* p = Make<PressDetector>(world, n);
    p->OnPointerDown();
    p->OnPointerExit();
    p->OnPointerUp();
    EXPECT_EQ(n.up, 2);
    bool interactable = false;
    p->isInteractable = [&interactable] { return interactable; };
    p->OnPointerDown();
    Frames(world, 3);
    EXPECT_EQ(n.down, 1);
    EXPECT_FALSE(p->IsRepeating());
}

TEST(ButtonActionHandlerTest, RepeatsEveryTenthOfASecondAndScalesInRealTime) {
    engine::World world;
    Counts n;
    ButtonActionHandler_* h = Make<ButtonActionHandler_>(world, n);
    Frames(world, 1);
    h->OnPointerDown();
    EXPECT_EQ(n.held, 1);
    Frames(world, 25);  // 0.5 s
    EXPECT_NEAR(n.held, 6, 1);
    EXPECT_FLOAT_EQ(h->transform().localScale().x, 0.95f);
    h->OnPointerUp();
    Frames(world, 10);
    EXPECT_FLOAT_EQ(h->transform().localScale().x, 1.0f);
    const int held = n.held;
    Frames(world, 10);
    EXPECT_EQ(n.held, held);
    EXPECT_EQ(n.up, 1);
}

TEST(ButtonActionHandlerTest, WhilePausedItScalesAndRaisesOnceThenWaitsForTime) {
    engine::World world;
    Counts n;
    ButtonActionHandler_* h = Make<ButtonActionHandler_>(world, n);
    Frames(world, 1);
    world.time().timeScale = 0.0f;
    h->OnPointerDown();
    Frames(world, 20);
    EXPECT_EQ(n.held, 1);
    EXPECT_FLOAT_EQ(h->transform().localScale().x, 0.95f);
    world.time().timeScale = 1.0f;
    Frames(world, 10);
    EXPECT_GE(n.held, 2);
}

TEST(ButtonActionHandlerTest, ExitStopsTheRepeatButKeepsThePressedScale) {
    engine::World world;
    Counts n;
    ButtonActionHandler_* h = Make<ButtonActionHandler_>(world, n);
    Frames(world, 1);
    h->OnPointerDown();
    Frames(world, 10);
    h->OnPointerExit();
    const int held = n.held;
    Frames(world, 20);
    EXPECT_EQ(n.held, held);
    EXPECT_EQ(n.up, 1);
    EXPECT_FLOAT_EQ(h->transform().localScale().x, 0.95f);
}

}  // namespace
}  // namespace qs::test
