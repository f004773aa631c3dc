/*
 * Feeds hand-made SDL events into Input and checks the pointers, keys, wheel movement, pause
 * changes and quit requests that come out. Input keeps its state in one place for the whole
 * process, so the fixture resets it before each test and sets a known window size and scale.
 * Events gather within a frame, and BeginFrame starts the next one by dropping what lasts a single
 * frame, while held keys, held pointers and the paused state carry over. The order of Feed and
 * BeginFrame calls is therefore part of what each test checks.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::Key;
using engine::PointerEvent;

// The position is in window coordinates. The which argument tells a real mouse from SDL's mouse
// copy of a touch, which carries SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Here x and y are fractions of the window from 0 to 1, not pixels. The default touch id only has
// to differ from SDL_MOUSE_TOUCHID, which marks a copy of a mouse press.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL sends held keys again as further key-down events with the repeat field set, which is what
// the last argument imitates.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // Unequal sides make a mix-up of width and height visible: a finger at 0.5, 0.5 must land
        // on 500, 250.
        Input::SetWindowSize(1000, 500);
        // Set for each test because one of them changes the scale to 2.
        Input::SetPixelScale({1.0f, 1.0f});
        Input::BeginFrame();
    }
    void Feed(const SDL_Event& e) { Input::HandleSdlEvent(e); }
    // Returns a copy, so a list taken by a test stays as it was when later events or frames
    // arrive.
    std::vector<PointerEvent> Events() { return Input::PointerEvents(); }
};

TEST_F(InputTest, MouseAndFingersBecomePointersAndSyntheticCopiesAreDropped) {
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    // SDL's copy of the same press as a touch, and a touch's copy as a mouse press.
    Feed(Finger(SDL_FINGERDOWN, 0, 0.01f, 0.04f, SDL_MOUSE_TOUCHID));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 250, SDL_TOUCH_MOUSEID));
    // The right button produces no pointer event.
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 250, 0, SDL_BUTTON_RIGHT));
    // SDL's finger ids can be any number, so fingers 11 and 12 are given the small pointer ids 0
    // and 1 in the order they go down.
    Feed(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 12, 0.25f, 1.0f));
    Feed(Finger(SDL_FINGERMOTION, 11, 0.6f, 0.5f));
    Feed(Finger(SDL_FINGERUP, 11, 0.6f, 0.5f));
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 12, 22));

    const auto events = Events();
    struct Expected {
        PointerEvent::Kind kind;
        int id;
        glm::vec2 pos;
    };
    const Expected expected[] = {
        {PointerEvent::Kind::Down, Input::kMouseId, {10, 20}},
        {PointerEvent::Kind::Down, 0, {500, 250}},
        {PointerEvent::Kind::Down, 1, {250, 500}},
        {PointerEvent::Kind::Move, 0, {600, 250}},
        {PointerEvent::Kind::Up, 0, {600, 250}},
        {PointerEvent::Kind::Up, Input::kMouseId, {12, 22}},
    };
    // Nine events went in and three were dropped: the two copies and the right button. The loop
    // below indexes both lists, so a difference in length has to stop the test.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].pointerId, expected[i].id);
        EXPECT_FLOAT_EQ(events[i].position.x, expected[i].pos.x);
        EXPECT_FLOAT_EQ(events[i].position.y, expected[i].pos.y);
    }
    ASSERT_NE(Input::FindPointer(1), nullptr);
    EXPECT_TRUE(Input::FindPointer(1)->down);

    // The lifted finger leaves at the next frame and its id is free for the next finger;
    // the held one keeps its id.
    Input::BeginFrame();
    EXPECT_EQ(Input::FindPointer(0), nullptr);
    Feed(Finger(SDL_FINGERDOWN, 13, 0.1f, 0.1f));
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].pointerId, 0);
    Feed(Finger(SDL_FINGERMOTION, 12, 0.3f, 0.9f));
    // Second event of this frame, after the new finger's press.
    EXPECT_EQ(Events()[1].pointerId, 1);
}

TEST_F(InputTest, HighDpiScaleMapsWindowCoordinatesToPixels) {
    Input::SetPixelScale({2.0f, 2.0f});
    // A mouse move counts as a pointer event even though no button is down.
    Feed(MouseMotion(100, 50));
    Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0].position, glm::vec2(200, 100));
    // The fraction is multiplied by the window size and then by the scale: 0.5 x 1000 x 2 = 1000
    // and 0.5 x 500 x 2 = 500.
    EXPECT_EQ(Events()[1].position, glm::vec2(1000, 500));
}

TEST_F(InputTest, KeysHaveHeldStateAndOneFrameEdges) {
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_w));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
    // Up is positive y and left is negative x. Letters and arrow keys feed the same axis.
    EXPECT_EQ(Input::MoveAxis(), glm::vec2(-1.0f, 1.0f));

    Input::BeginFrame();
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_w, true));  // auto-repeat is no new press
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
    Feed(KeyEvent(SDL_KEYUP, SDLK_w));
    // The release edge shows in the same frame in which the key stops being held.
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_FALSE(Input::GetKey(Key::W));
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_d));
    // W was released above, so down alone decides the y axis.
    Feed(KeyEvent(SDL_KEYDOWN, SDLK_DOWN));
    EXPECT_EQ(Input::MoveAxis(), glm::vec2(0.0f, -1.0f));  // left and d cancel out

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::D));
}

TEST_F(InputTest, BackKeyAndQuit) {
    const SDL_Keycode backKeys[] = {SDLK_ESCAPE, SDLK_AC_BACK};
    for (SDL_Keycode key : backKeys) {
        // Clears the press from the previous key, so that each key has to raise BackPressed by
        // itself.
        Input::BeginFrame();
        EXPECT_FALSE(Input::BackPressed());
        Feed(KeyEvent(SDL_KEYDOWN, key));
        EXPECT_TRUE(Input::BackPressed()) << key;
        Feed(KeyEvent(SDL_KEYUP, key));
    }

    EXPECT_FALSE(Input::QuitRequested());
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Feed(close);
    EXPECT_TRUE(Input::QuitRequested());
    // Clears the request before the next kind of event, which otherwise could pass on the strength
    // of the previous one.
    Input::Reset();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Feed(quit);
    EXPECT_TRUE(Input::QuitRequested());
    Input::Reset();
    SDL_Event terminating{};
    terminating.type = SDL_APP_TERMINATING;
    Feed(terminating);
    EXPECT_TRUE(Input::QuitRequested());
}

// Every way of leaving arrives as one pause change, and every way back as one resume, so a
// "will" followed by a "did" (or a minimise that also takes the focus) counts once.
TEST_F(InputTest, LeavingAndComingBackAreOnePauseChangeEach) {
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    auto window = [](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    };
    const struct {
        const char* name;
        // Events are fed in this order, those of leave in one frame and those of back in the next.
        std::vector<SDL_Event> leave, back;
    } cases[] = {
        {"phone background", {app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND)},
         {app(SDL_APP_WILLENTERFOREGROUND), app(SDL_APP_DIDENTERFOREGROUND)}},
        {"minimised window", {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_FOCUS_LOST)},
         {window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)}},
        {"focus taken by another window", {window(SDL_WINDOWEVENT_FOCUS_LOST)}, {window(SDL_WINDOWEVENT_FOCUS_GAINED)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        Input::BeginFrame();
        for (const SDL_Event& e : c.leave) Feed(e);
        // The whole list is compared, so a second change from the paired event would fail as
        // surely as a missing one.
        EXPECT_EQ(Input::ApplicationPauseChanges(), std::vector<bool>{true});
        EXPECT_TRUE(Input::ApplicationPaused());
        // Empties the list of changes but does not end the pause; only the events in back do that.
        Input::BeginFrame();
        for (const SDL_Event& e : c.back) Feed(e);
        EXPECT_EQ(Input::ApplicationPauseChanges(), std::vector<bool>{false});
        EXPECT_FALSE(Input::ApplicationPaused());
    }
}

TEST_F(InputTest, ResizeRescalesTouches) {
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For a size change SDL puts the new width in data1 and the new height in data2.
    resize.window.data1 = 800;
    resize.window.data2 = 600;
    Feed(resize);
    EXPECT_EQ(Input::WindowSize(), glm::ivec2(800, 600));
    Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    // Half of 800 and half of 600. With the size from SetUp it would still be 500, 250.
    EXPECT_EQ(Events().back().position, glm::vec2(400, 300));
}

TEST_F(InputTest, WheelNotchesAddUpWithinAFrame) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.0f;
    Feed(wheel);
    wheel.wheel.preciseY = 0.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports the other way
    Feed(wheel);
    // The flipped notch is subtracted: 1.0 - 0.5 = 0.5.
    EXPECT_EQ(Input::WheelDelta(), glm::vec2(0.0f, 0.5f));
    Input::BeginFrame();
    EXPECT_EQ(Input::WheelDelta(), glm::vec2(0.0f));
}

TEST_F(InputTest, UnpairedPointerEventsAreIgnored) {
    Feed(MouseButton(SDL_MOUSEBUTTONUP, 1, 1));           // up without down
    Feed(Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f));      // finger never went down
    Feed(Finger(SDL_FINGERUP, 99, 0.1f, 0.1f));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));
    Feed(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1));         // second down without up
    // Of the five events fed, only the first mouse press counts. The second press is dropped
    // because that pointer is already down.
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(Events()[0].kind, PointerEvent::Kind::Down);
}

}  // namespace
