/*
 * Sends scripted pointer events to buttons and an event trigger, then checks states, click totals,
 * drawn size and the order of events. Most tests build their own ButtonScene, one button in the
 * middle of a canvas with a listener that counts clicks; the last uses a bare UiScene with a pad.
 * Frame brings layout and button state up to date, so a test that changes a position or an input
 * flag runs it before sending the next pointer event.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCache.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Input;
using State = engine::Button::State;

// Centre of the button. With a size of 300 by 120 its hit area runs from x 810 to 1110 and from y
// 480 to 600.
constexpr glm::vec2 kInside{960, 540};
constexpr glm::vec2 kOutside{100, 100};

struct ButtonScene : UiScene {
    Button* button = nullptr;
    GameObject* object = nullptr;
    int clicks = 0;
    ButtonScene() {
        object = Child(canvasObject, "Button", {0.5f, 0.5f}, {0, 0}, {300, 120});
        object->AddComponent<engine::Image>();
        button = object->AddComponent<Button>();
        // The listener captures this, so a scene must stay where it was constructed; a copy's
        // button would still count into the first one.
        button->onClick.AddListener([this] { ++clicks; });
        // Lays the button out once, so a test can send a pointer event straight after
        // construction.
        Frame();
    }
};

enum class Op { Down, Move, Up, Frame };
// One scripted action and what must hold right after it, before the loop runs its extra frame.
struct Step {
    Op op;
    glm::vec2 at;
    State state;  // after the step
    int clicks;   // total so far
};
// A scenario played by a single pointer; name and step index appear in the failure message.
struct Row {
    const char* name;
    int pointer;
    std::vector<Step> steps;
};

// The state table in Button.h, row by row, for the mouse and for a finger.
TEST(ButtonTest, FollowsItsStateTable) {
    const int finger = 0;
    // After a release inside, the mouse is still over the button and ends in Hover, while a lifted
    // finger is gone and ends in Normal. The edge row presses at x 1108, just 2 short of the right
    // edge at 1110, where the shrunken drawing may no longer reach but the full-size hit area
    // does.
    const Row rows[] = {
        {"mouse hovers and leaves", Input::kMouseId,
         {{Op::Move, kInside, State::Hover, 0}, {Op::Move, kOutside, State::Normal, 0}}},
        {"mouse press and release inside clicks", Input::kMouseId,
         {{Op::Move, kInside, State::Hover, 0},
          {Op::Down, kInside, State::Pressed, 0},
          {Op::Up, kInside, State::Hover, 1}}},
        {"drag out and release outside: no click", Input::kMouseId,
         {{Op::Down, kInside, State::Pressed, 0},
          {Op::Move, kOutside, State::PressedOutside, 0},
          {Op::Up, kOutside, State::Normal, 0}}},
        {"drag out and back in, release inside: click", Input::kMouseId,
         {{Op::Down, kInside, State::Pressed, 0},
          {Op::Move, kOutside, State::PressedOutside, 0},
          {Op::Move, kInside + glm::vec2(100, 0), State::Pressed, 0},
          {Op::Up, kInside, State::Hover, 1}}},
        {"press outside then move in: not pressed", Input::kMouseId,
         {{Op::Down, kOutside, State::Normal, 0},
          {Op::Move, kInside, State::Hover, 0},
          {Op::Up, kInside, State::Hover, 0}}},
        {"press at the very edge stays pressed while drawn smaller", Input::kMouseId,
         {{Op::Down, {1108, 540}, State::Pressed, 0},
          {Op::Move, {1109, 541}, State::Pressed, 0},
          {Op::Up, {1109, 541}, State::Hover, 1}}},
        {"finger tap: enters, presses, clicks and leaves", finger,
         {{Op::Down, kInside, State::Pressed, 0}, {Op::Up, kInside, State::Normal, 1}}},
        {"finger slides off and lifts: no click", finger,
         {{Op::Down, kInside, State::Pressed, 0},
          {Op::Move, kOutside, State::PressedOutside, 0},
          {Op::Up, kOutside, State::Normal, 0}}},
        {"two taps, two clicks", finger,
         {{Op::Down, kInside, State::Pressed, 0},
          {Op::Up, kInside, State::Normal, 1},
          {Op::Frame, {}, State::Normal, 1},
          {Op::Down, kInside, State::Pressed, 1},
          {Op::Up, kInside, State::Normal, 2}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new scene for each row, so clicks and state start from zero.
        ButtonScene s;
        for (size_t i = 0; i < row.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = row.steps[i];
            switch (step.op) {
                case Op::Down: s.Down(step.at, row.pointer); break;
                case Op::Move: s.Move(step.at, row.pointer); break;
                case Op::Up: s.Up(step.at, row.pointer); break;
                case Op::Frame: s.Frame(); break;
            }
            EXPECT_EQ(s.button->state(), step.state);
            EXPECT_EQ(s.clicks, step.clicks);
            // The object is drawn scaled down exactly while pressed, and its hit area stays.
            s.Frame();
            const auto& v = s.ui.drawList().vertices;
            // The image is the one thing drawn, as a single quad. The assert also guards the
            // indexing below.
            ASSERT_EQ(v.size(), 4u);
            // Vertices 0 and 1 are the two ends of a horizontal edge, so their distance in x is
            // the drawn width.
            const float drawnWidth = std::fabs(v[1].position.x - v[0].position.x);
            // PressedOutside counts as not pressed here: dragging off the button brings it back to
            // full width.
            EXPECT_FLOAT_EQ(drawnWidth, 300.0f * (step.state == State::Pressed ? s.button->pressedScale : 1.0f));
            EXPECT_FLOAT_EQ(s.object->GetComponent<engine::RectTransform>()->CanvasBounds().z, 300.0f);
        }
    }
}

// A headless run lays the UI out without drawing it: presses and clicks land exactly as they
// do on screen, nothing is drawn and no text is rasterised.
TEST(ButtonTest, WithoutADrawListPointersStillHitWhatIsLaidOut) {
    ButtonScene s;
    GameObject* label = s.Child(s.object, "Label", {0.5f, 0.5f}, {0, 0}, {300, 120});
    label->AddComponent<engine::Text>()->SetText("Play");
    // Switched off before a frame has seen the label, so the rasterisation count below can be
    // exactly zero.
    s.ui.SetBuildsDrawList(false);
    // Moved after the last drawn frame: the hit area follows the new layout.
    s.object->GetComponent<engine::RectTransform>()->anchoredPosition = {400, 0};
    s.Frame();
    // The constructor's frame did draw the button, so an empty list also shows that the old
    // vertices were dropped.
    EXPECT_TRUE(s.ui.drawList().vertices.empty());
    EXPECT_TRUE(s.ui.drawList().commands.empty());
    EXPECT_EQ(s.ui.textCache().rasterizations(), 0u);

    s.Down(kInside);
    s.Up(kInside);
    EXPECT_EQ(s.clicks, 0) << "the old place is empty now";
    // The button now spans x 1210 to 1510, so the tap has to move by the same 400.
    s.Down(kInside + glm::vec2(400, 0));
    EXPECT_EQ(s.button->state(), State::Pressed);
    s.Up(kInside + glm::vec2(400, 0));
    EXPECT_EQ(s.clicks, 1);
    // A press held while the button stops taking input still ends without a click.
    s.Down(kInside + glm::vec2(400, 0));
    s.button->interactable = false;
    s.Frame();
    // Only the end of the press is fixed here; whether the button then shows Hover or Normal is
    // left open.
    EXPECT_NE(s.button->state(), State::Pressed);
    s.Up(kInside + glm::vec2(400, 0));
    EXPECT_EQ(s.clicks, 1);
    s.button->interactable = true;

    // Turning drawing back on must fill the list and rasterise the label that was skipped so far.
    s.ui.SetBuildsDrawList(true);
    s.Frame();
    EXPECT_FALSE(s.ui.drawList().commands.empty());
    EXPECT_GT(s.ui.textCache().rasterizations(), 0u);
}

TEST(ButtonTest, NotInteractableIgnoresPressesAndEndsAPressInProgress) {
    {
        ButtonScene s;
        s.button->interactable = false;
        s.Frame();
        s.Down(kInside);
        // A disabled button still follows the pointer, so a press over it shows as Hover instead
        // of Pressed.
        EXPECT_EQ(s.button->state(), State::Hover);
        s.Up(kInside);
        EXPECT_EQ(s.clicks, 0);
        EXPECT_EQ(s.object->GetComponent<engine::Image>()->tint, s.button->disabledTint);
    }
    {
        ButtonScene s;
        s.Down(kInside);
        s.button->interactable = false;
        // The flag is a plain assignment, so a frame runs before the press is expected to have
        // ended.
        s.Frame();
        EXPECT_NE(s.button->state(), State::Pressed);
        EXPECT_FLOAT_EQ(s.object->GetComponent<engine::RectTransform>()->pressScale_, 1.0f);
        s.Up(kInside);
        EXPECT_EQ(s.clicks, 0);
    }
    {
        // A non-interactable group above has the same effect.
        ButtonScene s;
        // The group sits on the canvas object, the button's parent, while the button's own
        // interactable flag stays true.
        s.canvasObject->AddComponent<engine::CanvasGroup>()->interactable = false;
        s.Frame();
        s.Down(kInside);
        s.Up(kInside);
        EXPECT_EQ(s.clicks, 0);
    }
    {
        // Hidden while pressed (a panel closing): no click, scale restored, no stale state.
        ButtonScene s;
        s.Down(kInside);
        s.object->SetActive(false);
        // Read with no frame in between: deactivating the object must itself restore the scale.
        EXPECT_FLOAT_EQ(s.object->GetComponent<engine::RectTransform>()->pressScale_, 1.0f);
        s.Up(kInside);
        s.object->SetActive(true);
        s.Frame();
        EXPECT_EQ(s.clicks, 0);
        // The pointer was last seen over the button, yet it comes back as Normal, with neither the
        // press nor a hover left over.
        EXPECT_EQ(s.button->state(), State::Normal);
    }
}

TEST(ButtonTest, FingersPressSeparateButtonsAtOnce) {
    ButtonScene s;
    // Centred 300 above the first button, at y 840, and spanning 780 to 900, so the two hit areas
    // don't overlap.
    GameObject* other = s.Child(s.canvasObject, "Other", {0.5f, 0.5f}, {0, 300}, {300, 120});
    other->AddComponent<engine::Image>();
    auto* second = other->AddComponent<Button>();
    int secondClicks = 0;
    second->onClick.AddListener([&] { ++secondClicks; });
    s.Frame();

    s.Down(kInside, 0);
    s.Down({960, 840}, 1);
    EXPECT_EQ(s.button->state(), State::Pressed);
    EXPECT_EQ(second->state(), State::Pressed);
    // A third finger landing on a held button neither steals nor ends its press.
    s.Down(kInside, 2);
    // This release is inside the button but belongs to a finger that didn't start the press, so it
    // must not click.
    s.Up(kInside, 2);
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.button->state(), State::Pressed);
    // Lifting finger 1 clicks its own button and leaves finger 0's press alone.
    s.Up({960, 840}, 1);
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(s.button->state(), State::Pressed);
    s.Up(kInside, 0);
    EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonTest, GroupsThatDontBlockLetPointersThroughToWhatIsBehind) {
    ButtonScene s;
    // A full-screen overlay above the button.
    GameObject* overlay = s.world.CreateObject("Overlay", &s.canvasObject->transform());
    overlay->AddComponent<engine::RectTransform>()->Stretch();
    // Being half transparent doesn't let pointers through; the group's blocksRaycasts decides that
    // below.
    overlay->AddComponent<engine::Image>()->color = {0, 0, 0, 0.5f};
    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    s.Frame();
    s.Down(kInside);
    s.Up(kInside);
    EXPECT_EQ(s.clicks, 0);  // the overlay catches it

    group->blocksRaycasts = false;
    s.Frame();
    s.Down(kInside);
    s.Up(kInside);
    EXPECT_EQ(s.clicks, 1);

    group->blocksRaycasts = true;
    s.canvas->receivesInput = false;  // the whole canvas lets pointers pass
    s.Frame();
    s.Down(kInside);
    s.Up(kInside);
    EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonTest, EventTriggerSeesDownUpDragAndExit) {
    UiScene s;
    // The pad covers 0 to 400 on both axes with its centre at (200, 200), which is the origin of
    // the local positions below.
    GameObject* pad = s.Child(s.canvasObject, "Pad", {0, 0}, {200, 200}, {400, 400});
    pad->AddComponent<engine::Image>();
    auto* trigger = pad->AddComponent<engine::EventTrigger>();
    std::vector<std::string> log;
    glm::vec2 lastLocal{0.0f};
    auto* rt = pad->GetComponent<engine::RectTransform>();
    trigger->onPointerDown.AddListener([&](const engine::PointerEventData& e) {
        log.push_back("down");
        lastLocal = rt->ScreenToLocal(e.position);
    });
    trigger->onPointerUp.AddListener([&](const engine::PointerEventData&) { log.push_back("up"); });
    trigger->onPointerExit.AddListener([&](const engine::PointerEventData&) { log.push_back("exit"); });
    trigger->onDrag.AddListener([&](const engine::PointerEventData& e) {
        log.push_back("drag");
        lastLocal = rt->ScreenToLocal(e.position);
    });
    s.Frame();
    s.Down({250, 150}, 3);
    // Screen (250, 150) minus the centre (200, 200) gives (50, -50).
    EXPECT_NEAR(lastLocal.x, 50, 0.01f);
    EXPECT_NEAR(lastLocal.y, -50, 0.01f);
    s.Move({255, 150}, 3);  // under the drag threshold
    // Now 50 away from the press point, which is far enough to start the drag.
    s.Move({300, 150}, 3);
    s.Move({700, 150}, 3);  // off the pad, still dragging
    // 700 - 200 = 500, well past the pad's half width of 200: a drag keeps reporting positions
    // outside the pad.
    EXPECT_NEAR(lastLocal.x, 500, 0.01f);
    s.Up({700, 150}, 3);
    // Three moves give two drags, as the first was too short. The move off the pad reports exit
    // before its drag, and the release still reaches the pad although the pointer has left it.
    const std::vector<std::string> expected{"down", "drag", "exit", "drag", "up"};
    EXPECT_EQ(log, expected);
}

}  // namespace
