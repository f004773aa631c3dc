/*
 * Checks two press-and-hold controls: PressDetector, which raises its held callback every frame,
 * and ButtonActionHandler_, which raises it about every tenth of a second and also shrinks while
 * pressed. Most tests call the pointer handlers directly, run frames of fixed length, and compare
 * counters that the callbacks increase. The last test sends real pointer events through UiSystem
 * to show that one press reaches both the hold control and the Button on the same object.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tank/ButtonActionHandler_.h"
#include "tank/PressDetector.h"
#include "engine/input/Input.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace qs::test {
namespace {

// At 0.02 s per frame, five frames make up one repeat interval of ButtonActionHandler_.
constexpr float kFrame = 0.02f;

// Runs the world's phases in a fixed order: fixed steps, update, sequences, late update, end of
// frame. Repeats and scaling move forward only through these calls.
void Frames(engine::World& world, int count) {
    for (int i = 0; i < count; ++i) {
        world.BeginFrame(kFrame);
        // The body is empty because StepFixed does the work; it is called until it reports that no
        // fixed step is left for this frame.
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
    // The callbacks keep a reference to the caller's counters, so those must stay alive for as
    // long as the control can be pressed. The control's _button is left unset here; tests that
    // need one assign it themselves.
    c->onPointerDown = [&counts] { ++counts.down; };
    c->onPointerUp = [&counts] { ++counts.up; };
    c->whilePointerPressed = [&counts] { ++counts.held; };
    return c;
}

// The press raises the held callback at once and each frame adds one more, so five frames give 1 +
// 5 = 6. The five frames after the release add nothing.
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

// Leaving the control raises up, and the release that follows raises it again. A listener must
// therefore accept two ups for a single down.
TEST(PressDetectorTest, ExitThenReleaseRaisesUpTwiceAndAnInactiveButtonIgnoresPresses) {
    engine::World world;
    Counts n;
    PressDetector* p = Make<PressDetector>(world, n);
    p->OnPointerDown();
    p->OnPointerExit();
    p->OnPointerUp();
    EXPECT_EQ(n.up, 2);
    engine::World world2;
    Counts m;
    engine::GameObject* obj = world2.CreateObject("Button");
    PressDetector* q = obj->AddComponent<PressDetector>();
    q->onPointerDown = [&m] { ++m.down; };
    obj->AddComponent<engine::Button>()->interactable = false;
    // The button is linked by hand, and the press is refused because this button is not
    // interactable.
    q->_button = obj->GetComponent<engine::Button>();
    q->OnPointerDown();
    Frames(world2, 3);
    EXPECT_EQ(m.down, 0);
    EXPECT_FALSE(q->IsRepeating());
    // After the exit and release the first control is ready again: a new press raises its second
    // down.
    p->OnPointerDown();
    EXPECT_EQ(n.down, 2);
}

TEST(ButtonActionHandlerTest, RepeatsEveryTenthOfASecondAndScalesInRealTime) {
    engine::World world;
    Counts n;
    ButtonActionHandler_* h = Make<ButtonActionHandler_>(world, n);
    Frames(world, 1);
    h->OnPointerDown();
    EXPECT_EQ(n.held, 1);
    Frames(world, 25);  // 0.5 s
    // 25 frames are 0.5 s: one raise at the press and five repeats. The slack of one allows for a
    // repeat that falls right at the end of the interval.
    EXPECT_NEAR(n.held, 6, 1);
    EXPECT_FLOAT_EQ(h->transform().localScale().x, 0.95f);
    h->OnPointerUp();
    // 0.2 s is enough for the scale to return to 1.
    Frames(world, 10);
    EXPECT_FLOAT_EQ(h->transform().localScale().x, 1.0f);
    const int held = n.held;
    Frames(world, 10);
    EXPECT_EQ(n.held, held);
    EXPECT_EQ(n.up, 1);
}

// With time stopped, the first raise and the shrinking still happen, because the scale runs on
// real time. The repeats run on game time, so 20 frames add none until timeScale is 1 again.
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

// Leaving ends the hold and raises up once, but only a real release restores the size, so 0.95 is
// still there after 0.4 s.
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

// A hold that outlives its control would keep buying: holding an upgrade and pressing Play must
// not raise the level behind the battle.
TEST(ButtonActionHandlerTest, AHoldEndsWhenItsControlCanNoLongerBePressed) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing. Each
        // receives all three objects and changes only the one its case is about.
        void (*change)(engine::GameObject& canvas, engine::GameObject& control, engine::Button& button);
    } cases[] = {
        {"panel closed", [](engine::GameObject& c, engine::GameObject&, engine::Button&) {
             c.GetComponent<engine::Canvas>()->SetEnabled(false);
         }},
        {"panel stops taking input", [](engine::GameObject& c, engine::GameObject&, engine::Button&) {
             c.GetComponent<engine::Canvas>()->receivesInput = false;
         }},
        {"control hidden", [](engine::GameObject&, engine::GameObject& o, engine::Button&) { o.SetActive(false); }},
        {"button disabled", [](engine::GameObject&, engine::GameObject&, engine::Button& b) { b.interactable = false; }},
        {"hold component disabled", [](engine::GameObject&, engine::GameObject& o, engine::Button&) {
             o.GetComponent<ButtonActionHandler_>()->SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        engine::GameObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* obj = world.CreateObject("Hold", &canvas->transform());
        Counts n;
        auto* hold = obj->AddComponent<ButtonActionHandler_>();
        hold->onPointerUp = [&n] { ++n.up; };
        hold->whilePointerPressed = [&n] { ++n.held; };
        auto* button = obj->AddComponent<engine::Button>();
        hold->_button = button;
        Frames(world, 1);
        hold->OnPointerDown();
        Frames(world, 10);
        const int held = n.held;
        // Proves that the repeat was really running before the change; with only the raise from
        // the press, the checks below would pass without showing anything.
        ASSERT_GE(held, 2);
        c.change(*canvas, *obj, *button);
        Frames(world, 30);
        // 30 frames are 0.6 s, time for about six more raises if the hold went on. One is allowed
        // in case the end is noticed a frame late.
        EXPECT_LE(n.held, held + 1) << "raised once more at most";
        // The test never calls OnPointerUp, so this up was raised by the control itself.
        EXPECT_EQ(n.up, 1) << "the hold ended as a release";
        EXPECT_FALSE(hold->IsRepeating());
    }
}

// Textures are ids only: nothing is drawn.
struct NoTextures : engine::TextureStore {
    // The counter is raised before use, so ids start at 1, and CreateCoverage draws from the same
    // counter to keep them distinct.
    engine::TextureId Create(int, int, const std::uint8_t*) override { return engine::TextureId{++next}; }
    engine::TextureId CreateCoverage(int, int, const std::uint8_t*) override { return engine::TextureId{++next}; }
    void Update(engine::TextureId, int, int, const std::uint8_t*) override {}
    void UpdateRegion(engine::TextureId, int, int, int, int, const std::uint8_t*) override {}
    void Release(engine::TextureId) override {}
    std::uint32_t next = 0;
};

TEST(PressControlsOnAButton, ThePressGoesToTheControlAndTheClickStillReachesTheButton) {
    // Input is global, so anything an earlier test left pressed is cleared first.
    engine::Input::Reset();
    engine::World world;
    NoTextures textures;
    engine::UiSystem ui(textures);
    ui.SetScreenSize({1920, 1080});
    engine::GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* obj = world.CreateObject("Hold", &canvas->transform());
    // Anchored at the centre of the 1920x1080 screen and 200x100 in size, so the point (960, 540)
    // used below is in its middle.
    obj->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f});
    obj->AddComponent<engine::Image>();
    Counts n;
    auto* hold = obj->AddComponent<ButtonActionHandler_>();
    hold->onPointerDown = [&n] { ++n.down; };
    hold->onPointerUp = [&n] { ++n.up; };
    hold->whilePointerPressed = [&n] { ++n.held; };
    auto* button = obj->AddComponent<engine::Button>();
    hold->_button = button;
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    // Renders once after the whole batch of frames, not after each one.
    auto frame = [&](int count) {
        Frames(world, count);
        ui.Render();
    };
    frame(1);
    const glm::vec2 centre(960.0f, 540.0f);
    ui.HandlePointer({engine::PointerEvent::Kind::Down, engine::Input::kMouseId, centre});
    EXPECT_EQ(n.down, 1);
    EXPECT_EQ(button->state(), engine::Button::State::Pressed);
    frame(25);
    EXPECT_GE(n.held, 5);
    ui.HandlePointer({engine::PointerEvent::Kind::Up, engine::Input::kMouseId, centre});
    EXPECT_EQ(n.up, 1);
    // The release is still over the button, so it counts as a click even after a half-second hold
    // with repeats.
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    ui.HandlePointer({engine::PointerEvent::Kind::Down, engine::Input::kMouseId, centre});
    // Still 1 from the first press: the disabled button keeps the event from its hold control as
    // well.
    EXPECT_EQ(n.down, 1) << "a disabled button takes no press";
}

}  // namespace
}  // namespace qs::test
