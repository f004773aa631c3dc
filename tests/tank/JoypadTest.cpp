/*
 * Exercises the joypad controller from raw pointer and key events through to what the tank does.
 * The first two tests call its static stick maths directly. The rest push events into the global
 * engine::Input, run the world forward, then read the controller's touch flags, the tank's
 * position, the turret direction or the shot count. Events take effect as frames run, so a test
 * pushes first, advances time, and reads last. Pointer positions are window pixels with y down,
 * while knob positions are canvas units with y up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "TankTestWorld.h"
#include "engine/render/Camera.h"

namespace qs::test {
namespace {

// The two steps are checked as a chain: ClampKnob pulls the point onto the circle, then
// NormalizedOffset turns that knob into a direction. Length is thrown away, so a finger (3, 4)
// from the base gives (0.6, 0.8) just as a distant one on the same line would.
TEST(JoypadStick, KnobStaysWithinTheRadiusAndOffsetsNormalise) {
    struct Case {
        glm::vec2 point;
        glm::vec2 knob;
        glm::vec2 offset;
    };
    const glm::vec2 base(500.0f, 300.0f);
    const Case cases[] = {
        {{700.0f, 300.0f}, {595.0f, 300.0f}, {1.0f, 0.0f}},        // 200 right: back on the circle
        {{500.0f, 250.0f}, {500.0f, 250.0f}, {0.0f, -1.0f}},       // inside: where the finger is
        {{500.0f + 3.0f, 300.0f + 4.0f}, {503.0f, 304.0f}, {0.6f, 0.8f}},
        {{500.0f, 300.0f}, {500.0f, 300.0f}, {0.0f, 0.0f}},        // on the centre: no direction
        {{500.000001f, 300.0f}, {500.000001f, 300.0f}, {0.0f, 0.0f}},  // within the 0.00001 test
    };
    for (const Case& c : cases) {
        const glm::vec2 knob = JoypadUIController::ClampKnob(base, c.point);
        EXPECT_NEAR(knob.x, c.knob.x, 1e-3f);
        EXPECT_NEAR(knob.y, c.knob.y, 1e-3f);
        // The tolerance has to cover the angle steps: rounding to the nearest half degree moves a
        // direction by up to a quarter degree, about 0.0044, so 1e-3 would be too tight here.
        const glm::vec2 offset = JoypadUIController::NormalizedOffset(base, knob);
        // Directions come in half-degree steps.
        EXPECT_NEAR(offset.x, c.offset.x, 5e-3f);
        EXPECT_NEAR(offset.y, c.offset.y, 5e-3f);
    }
}

// A direction sent through the window's pixels (as the built-in player or a finger does) reads
// back bit for bit the same at every window height, so a seed plays the same battle at any size.
TEST(JoypadStick, TheSameDirectionReadsTheSameAtEveryWindowSize) {
    const glm::vec2 base{250.0f, 190.0f};  // canvas units
    // 997 steps of 0.0063 rad from -3.1 reach about 3.17, just short of one full turn, so
    // directions in all four quadrants are tried.
    for (int i = 0; i < 997; ++i) {
        const float a = static_cast<float>(i) * 0.0063f - 3.1f;
        // The wanted direction is already snapped by StickDirection. A raw cosine and sine would
        // not compare equal after the round trip, because reading the stick snaps to a step.
        const glm::vec2 wanted = JoypadUIController::StickDirection({std::cos(a), std::sin(a)});
        std::vector<glm::vec2> read;
        for (float height : {720.0f, 1080.0f, 2340.0f, 768.0f}) {
            const float toPixels = height / JoypadUIController::kCanvasHeight;
            const glm::vec2 pixelBase = base * toPixels;
            // The finger is placed on the rim, a full stick radius from the base, with both scaled
            // to this window's pixels.
            const glm::vec2 pixelFinger = pixelBase + wanted * (JoypadUIController::kStickRadius * toPixels);
            const float toCanvas = JoypadUIController::kCanvasHeight / height;
            // Scaling to pixels and back leaves small rounding errors that differ by height.
            // Snapping the angle has to absorb them, or the exact comparisons below would fail.
            read.push_back(JoypadUIController::NormalizedOffset(pixelBase * toCanvas, pixelFinger * toCanvas));
        }
        for (const glm::vec2& r : read) {
            // Exact equality is deliberate, since a difference in the last bit would be enough to
            // make two battles drift apart. read[0] is the result at height 720, and the assert
            // ends the test at the first angle that differs.
            ASSERT_EQ(r.x, read[0].x) << "angle " << a;
            ASSERT_EQ(r.y, read[0].y) << "angle " << a;
        }
        EXPECT_EQ(read[0], wanted);
    }
}

// A world with the sticks shown and with moving and firing switched on. It is a plain struct and
// not a gtest fixture, so a test can build a new one for each case in a loop.
struct JoypadWorld : TankTestWorld {
    JoypadWorld() {
        // The window size is global and another test changes it, so it is set again here. At
        // 1280x720 the canvas is 1920 wide, which makes one pixel 1.5 canvas units.
        engine::Input::SetWindowSize(1280, 720);
        joypad->SetOnOffJoypadUI(true);
        tank->Motor()->SetIsMoveEnable(true);
        Gun().SetIsFireEnable(true);
        Frames(1);
    }
    // Presses the move stick's rest point and drags by `pixels` (y down on screen).
    void HoldMove(const glm::vec2& pixels, int pointer = 0) {
        // The press lands on the rest point, so the drag alone decides the direction. No frame is
        // run here; the caller has to advance the world before reading a result.
        const glm::vec2 at = joypad->MoveStickScreenPos();
        engine::Input::PushPointerDown(pointer, at);
        engine::Input::PushPointerMove(pointer, at + pixels);
    }
    // The default pointer differs from HoldMove's, so both sticks can be held in one test without
    // passing ids.
    void HoldAim(const glm::vec2& pixels, int pointer = 1) {
        const glm::vec2 at = joypad->AimStickScreenPos();
        engine::Input::PushPointerDown(pointer, at);
        engine::Input::PushPointerMove(pointer, at + pixels);
    }
};

// Ten pixels are 15 canvas units, far inside the 95-unit rim, yet the tank covers the full 5 units
// in a second: the stick gives a direction and not a throttle. The 0.15 tolerance is 0.03 s of
// travel.
TEST(JoypadStick, AThumbOnTheMoveStickDrivesTheTankAtFullSpeed) {
    JoypadWorld w;
    w.HoldMove({10.0f, 0.0f});  // a small push right
    w.Seconds(1.0f);
    EXPECT_TRUE(w.joypad->isMoveFingerPointTouched);
    EXPECT_NEAR(w.tank->transform().position().x, 5.0f, 0.15f);
    EXPECT_NEAR(w.tank->transform().position().z, 0.0f, 1e-4f);
    engine::Input::PushPointerUp(0, w.joypad->MoveStickScreenPos());
    // The release is given two frames before x is sampled, so the comparison below measures only
    // whether the tank stands still.
    w.Frames(2);
    const float x = w.tank->transform().position().x;
    w.Seconds(0.5f);
    EXPECT_FLOAT_EQ(w.tank->transform().position().x, x) << "released: stands still";
    // Once released, the knob returns to the resolved rest position.
    EXPECT_EQ(w.joypad->moveFingerPointPos, w.joypad->Resolve(w.joypad->moveJoypadOriginPos));
}

TEST(JoypadStick, DraggingFarLeavesTheKnobOnTheRim) {
    JoypadWorld w;
    w.HoldMove({0.0f, -300.0f});  // far up the screen
    w.Frames(1);
    // 300 pixels are 450 canvas units, so the knob must be cut back to 95 from the stick's base.
    EXPECT_NEAR(glm::length(w.joypad->moveFingerPointPos - w.joypad->moveJoypadPos), 95.0f, 1e-3f);
    // The drag had a negative y in pixels, but the canvas y axis points up, so the knob's y grows.
    EXPECT_GT(w.joypad->moveFingerPointPos.y, w.joypad->moveJoypadPos.y);
    w.Seconds(1.0f);
    EXPECT_NEAR(w.tank->transform().position().z, 5.0f, 0.15f) << "screen up is battlefield +z";
}

// Aiming and firing come from the same hold: there is no separate fire button, and the direction
// image shows only while the stick is held.
TEST(JoypadAim, HoldingTheAimStickTurnsTheTurretAndFires) {
    JoypadWorld w;
    w.HoldAim({-40.0f, 0.0f});
    w.Seconds(1.1f);
    EXPECT_NEAR(w.tank->TankModel()->turretDirection.x, -1.0f, 1e-5f);
    EXPECT_GE(w.Gun().shotCount, 2);
    EXPECT_TRUE(w.Gun().attackDirImage->activeSelf());
    engine::Input::PushPointerUp(1, w.joypad->AimStickScreenPos());
    w.Frames(1);
    EXPECT_FALSE(w.Gun().attackDirImage->activeSelf());
}

// The finger does take the stick, but a press on the centre has a zero offset and so no direction.
// Being touched is therefore not enough to fire.
TEST(JoypadAim, AThumbRestingOnTheCentreNeitherAimsNorFires) {
    JoypadWorld w;
    engine::Input::PushPointerDown(1, w.joypad->AimStickScreenPos());
    w.Seconds(1.0f);
    EXPECT_TRUE(w.joypad->isAimFingerPointTouched);
    EXPECT_EQ(w.Gun().shotCount, 0);
    engine::Input::PushPointerUp(1, w.joypad->AimStickScreenPos());
    w.Frames(1);
    EXPECT_FALSE(w.Gun().attackDirImage->activeSelf()) << "release hides the indicator, shot or not";
}

TEST(JoypadAim, ADestroyedTankNeitherMovesNorFires) {
    JoypadWorld w;
    w.tank->AddHp(-1000.0f);
    // The position is taken after the damage and before any input, so the exact comparison catches
    // even a tiny movement.
    const glm::vec3 at = w.tank->transform().position();
    w.HoldMove({30.0f, 0.0f});
    w.HoldAim({30.0f, 0.0f});
    w.Seconds(1.0f);
    EXPECT_EQ(w.tank->transform().position(), at);
    EXPECT_EQ(w.Gun().shotCount, 0);
}

TEST(JoypadMouse, AHeldButtonAwayFromTheSticksAimsAtThePointerAndFires) {
    JoypadWorld w;
    engine::GameObject* camObj = w.world.CreateObject("Camera");
    // The camera sits above and behind the origin, where the tank stands, and looks at it, so the
    // target point below projects to a pixel up and to the left of the tank.
    camObj->transform().SetPosition({0.0f, 20.0f, -12.0f});
    camObj->transform().LookAt({0.0f, 0.0f, 0.0f});
    engine::Camera* cam = camObj->AddComponent<engine::Camera>();
    w.Frames(1);
    ASSERT_EQ(engine::Camera::Main(w.world), cam);
    // Projecting a known ground point gives the pixel to press. From the origin, (-6, 0, 6) is the
    // direction (-0.7071, 0, 0.7071), which the controller has to recover from the pixel.
    const glm::vec3 screen = cam->WorldToScreenPoint({-6.0f, 0.0f, 6.0f});
    // A press inside the move area could take that stick, and the test would no longer exercise
    // mouse aiming.
    ASSERT_FALSE(w.joypad->InMoveArea(w.joypad->ScreenToCanvas({screen.x, screen.y})));
    engine::Input::PushPointerDown(engine::Input::kMouseId, {screen.x, screen.y});
    w.Seconds(0.7f);
    const glm::vec3 dir = w.tank->TankModel()->turretDirection;
    EXPECT_NEAR(dir.x, -0.7071f, 0.02f);
    EXPECT_NEAR(dir.z, 0.7071f, 0.02f);
    EXPECT_GE(w.Gun().shotCount, 2);
    EXPECT_FALSE(w.joypad->isAimFingerPointTouched) << "the aim stick stays free";
    engine::Input::PushPointerUp(engine::Input::kMouseId, {screen.x, screen.y});
    w.Frames(1);
    // The count is taken one frame after the release, so a shot in that frame is not mistaken for
    // continued fire.
    const int shots = w.Gun().shotCount;
    w.Seconds(1.0f);
    EXPECT_EQ(w.Gun().shotCount, shots) << "released: the gun stops";
}

// Where the button goes down decides what the mouse does: on a stick it acts as a finger, and the
// free-aim flag stays false.
TEST(JoypadMouse, TheMouseCanStillHoldAStick) {
    JoypadWorld w;
    const glm::vec2 at = w.joypad->AimStickScreenPos();
    engine::Input::PushPointerDown(engine::Input::kMouseId, at);
    engine::Input::PushPointerMove(engine::Input::kMouseId, at + glm::vec2(0.0f, 50.0f));
    w.Seconds(0.1f);
    EXPECT_TRUE(w.joypad->isAimFingerPointTouched);
    EXPECT_FALSE(w.joypad->isMouseAimHeld);
    EXPECT_NEAR(w.tank->TankModel()->turretDirection.z, -1.0f, 1e-5f) << "dragged down the screen";
}

TEST(JoypadKeys, MoveKeysDriveTheTankWhileTheStickIsFree) {
    struct Case {
        engine::Key key;
        glm::vec3 direction;
    };
    const Case cases[] = {
        {engine::Key::W, {0.0f, 0.0f, 1.0f}},     {engine::Key::A, {-1.0f, 0.0f, 0.0f}},
        {engine::Key::Down, {0.0f, 0.0f, -1.0f}}, {engine::Key::Right, {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        // Each case needs its own world so that the tank starts from the origin. No key-up is
        // pushed either, so the expected positions hold only if a new world starts with no key
        // held.
        JoypadWorld w;
        engine::Input::PushKey(c.key, true);
        w.Seconds(1.0f);
        const glm::vec3 p = w.tank->transform().position();
        EXPECT_NEAR(p.x, 5.0f * c.direction.x, 0.15f);
        EXPECT_NEAR(p.z, 5.0f * c.direction.z, 0.15f);
    }
}

TEST(JoypadSwitches, ControlOffOrStickOffStopsTheTank) {
    JoypadWorld w;
    w.HoldMove({30.0f, 0.0f});
    w.Frames(2);
    // The finger is still down when control goes off. The stick must drop it without a pointer-up
    // event, or the tank would go on driving.
    w.joypad->SetIsControllEnable(false);
    w.Frames(1);
    const glm::vec3 at = w.tank->transform().position();
    w.Seconds(0.5f);
    EXPECT_EQ(w.tank->transform().position(), at);
    EXPECT_FALSE(w.joypad->isMoveFingerPointTouched);

    w.joypad->SetIsControllEnable(true);
    w.joypad->SetOnOffMoveJoypad(false);
    // No frame runs after the switch, so the direction must change within the call itself. The
    // stopped value is (0, 1, 0) and not zero: it has no ground component, but a test against a
    // zero vector would miss it.
    EXPECT_EQ(w.tank->Motor()->GetMoveDirection(), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST(JoypadSwitches, HiddenSticksIgnorePointers) {
    JoypadWorld w;
    w.joypad->SetOnOffJoypadUI(false);
    // The rest point can still be asked for while the sticks are hidden, so this press lands
    // exactly where the stick would be.
    w.HoldMove({30.0f, 0.0f});
    w.Seconds(0.5f);
    EXPECT_FALSE(w.joypad->isMoveFingerPointTouched);
    EXPECT_EQ(w.tank->transform().position(), glm::vec3(0.0f));
}

// Two thumbs at once, each stick following its own finger; a third finger (on either area)
// takes nothing, and a stick freed by its finger goes to the next finger that presses there.
TEST(JoypadTouch, EachStickFollowsItsOwnFingerAndAThirdTakesNothing) {
    JoypadWorld w;
    const glm::vec2 move = w.joypad->MoveStickScreenPos();
    const glm::vec2 aim = w.joypad->AimStickScreenPos();
    // Ids 11 and 12 show that a stick remembers whichever pointer pressed it and does not rely on
    // pointer 0 or 1.
    w.HoldMove({40.0f, 0.0f}, 11);
    w.HoldAim({0.0f, -40.0f}, 12);
    w.Frames(2);
    ASSERT_TRUE(w.joypad->isMoveFingerPointTouched);
    ASSERT_TRUE(w.joypad->isAimFingerPointTouched);
    // A third finger presses on each area and drags the other way: neither stick moves.
    const glm::vec2 moveKnob = w.joypad->moveFingerPointPos, aimKnob = w.joypad->aimFingerPointPos;
    // Each extra finger drags against the one already holding the stick, so a stick that followed
    // the wrong finger would show a different knob position.
    engine::Input::PushPointerDown(13, move + glm::vec2(20.0f, 20.0f));
    engine::Input::PushPointerMove(13, move + glm::vec2(-60.0f, 0.0f));
    engine::Input::PushPointerDown(14, aim + glm::vec2(-20.0f, 20.0f));
    engine::Input::PushPointerMove(14, aim + glm::vec2(0.0f, 60.0f));
    w.Frames(2);
    EXPECT_EQ(w.joypad->moveFingerPointPos, moveKnob);
    EXPECT_EQ(w.joypad->aimFingerPointPos, aimKnob);
    w.Seconds(0.5f);
    // Half a second at 5 units per second is about 2.5 units, so the limit of 1 leaves plenty of
    // room.
    EXPECT_GT(w.tank->transform().position().x, 1.0f) << "still driven right by the first finger";
    EXPECT_NEAR(w.tank->TankModel()->turretDirection.z, 1.0f, 1e-5f) << "still aimed up the screen";
    // The extra fingers lifting changes nothing either.
    engine::Input::PushPointerUp(13, move);
    engine::Input::PushPointerUp(14, aim);
    w.Frames(1);
    EXPECT_TRUE(w.joypad->isMoveFingerPointTouched);
    EXPECT_TRUE(w.joypad->isAimFingerPointTouched);
    // Lift the move finger and touch again with another: the stick follows the new one.
    engine::Input::PushPointerUp(11, move);
    w.Frames(1);
    EXPECT_FALSE(w.joypad->isMoveFingerPointTouched);
    EXPECT_TRUE(w.joypad->isAimFingerPointTouched) << "the other stick is untouched";
    w.HoldMove({-40.0f, 0.0f}, 15);
    w.Frames(1);
    EXPECT_TRUE(w.joypad->isMoveFingerPointTouched);
    // Sampled after the new finger has taken the stick, so any later change in x is that finger's
    // doing.
    const float x = w.tank->transform().position().x;
    w.Seconds(0.5f);
    EXPECT_LT(w.tank->transform().position().x, x) << "driven left by the new finger";
}

// On a phone (and under --simulate-mobile) the desktop controls are off: the mouse only holds a
// stick as a finger does, away from the sticks it aims nothing, and the move keys do nothing.
TEST(JoypadTouch, OnAPhoneTheDesktopControlsAreOff) {
    JoypadWorld w;
    w.joypad->desktopControls = false;
    // Mid-width and high up the canvas, whose y axis points up, so the press is clear of both
    // sticks in the bottom corners.
    const glm::vec2 away = w.joypad->CanvasToScreen({w.joypad->CanvasWidth() * 0.5f, 900.0f});
    engine::Input::PushPointerDown(engine::Input::kMouseId, away);
    engine::Input::PushKey(engine::Key::W, true);
    w.Seconds(0.5f);
    EXPECT_FALSE(w.joypad->isMouseAimHeld);
    EXPECT_EQ(w.Gun().shotCount, 0);
    EXPECT_EQ(w.tank->transform().position(), glm::vec3(0.0f));
    // Both inputs are let go before the second half; otherwise the W key or the old press could be
    // blamed for the movement checked below.
    engine::Input::PushPointerUp(engine::Input::kMouseId, away);
    engine::Input::PushKey(engine::Key::W, false);
    const glm::vec2 at = w.joypad->MoveStickScreenPos();
    engine::Input::PushPointerDown(engine::Input::kMouseId, at);
    engine::Input::PushPointerMove(engine::Input::kMouseId, at + glm::vec2(40.0f, 0.0f));
    w.Seconds(0.5f);
    EXPECT_TRUE(w.joypad->isMoveFingerPointTouched) << "the mouse stands in for a finger";
    EXPECT_GT(w.tank->transform().position().x, 1.0f);
}

// A notched screen: rest positions and touch areas move in by the safe area's insets, and a
// press in the notch's strip holds no stick.
TEST(JoypadTouch, SticksKeepClearOfTheSafeAreaInsets) {
    JoypadWorld w;
    const glm::vec2 moveRest = w.joypad->Resolve(w.joypad->moveJoypadOriginPos);
    const glm::vec2 aimRest = w.joypad->Resolve(w.joypad->attackJoypadOriginPos);
    // Set after the rest positions were read: Resolve must apply the current insets on each call.
    // They are 88 units on the left and right and 30 at the bottom.
    w.joypad->safeInsets = {88.0f, 0.0f, 88.0f, 30.0f};
    // Each stick moves away from its own edge, so the move stick shifts right by 88 and the aim
    // stick left by 88, while both rise by 30.
    EXPECT_EQ(w.joypad->Resolve(w.joypad->moveJoypadOriginPos), moveRest + glm::vec2(88.0f, 30.0f));
    EXPECT_EQ(w.joypad->Resolve(w.joypad->attackJoypadOriginPos), aimRest + glm::vec2(-88.0f, 30.0f));
    // The probes lie either side of the 88-unit inset: 40 falls in the strip and 100 falls past
    // it. The weapon area is probed the same way from the right edge.
    EXPECT_FALSE(w.joypad->InMoveArea({40.0f, 300.0f})) << "inside the left notch";
    EXPECT_TRUE(w.joypad->InMoveArea({100.0f, 300.0f}));
    EXPECT_FALSE(w.joypad->InWeaponArea({w.joypad->CanvasWidth() - 40.0f, 300.0f}));
    EXPECT_TRUE(w.joypad->InWeaponArea({w.joypad->CanvasWidth() - 100.0f, 300.0f}));
    EXPECT_FALSE(w.joypad->InMoveArea({300.0f, 10.0f})) << "below the bottom inset";
}

// At any window shape the sticks rest at their own bottom corners of the window, apart, on the
// same canvas as the rest of the UI (a portrait phone's canvas is 1920 units wide, not 500).
TEST(JoypadTouch, SticksRestInTheirCornersAtEveryWindowShape) {
    const glm::vec2 windows[] = {{1280, 720}, {1080, 2340}, {720, 1280}, {2340, 1080}, {1024, 768}};
    for (const glm::vec2& size : windows) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        JoypadWorld w;
        // The resize must follow the constructor, which sets 1280x720 itself, and a frame is run
        // before the layout is read.
        engine::Input::SetWindowSize(static_cast<int>(size.x), static_cast<int>(size.y));
        w.Frames(1);
        // The width never drops below 1920. A 2340x1080 window gives 2340 units, while 1080x2340
        // would give only 498 and is held at 1920.
        EXPECT_NEAR(w.joypad->CanvasWidth(), std::max(1920.0f, 1080.0f * size.x / size.y), 0.5f);
        const glm::vec2 move = w.joypad->MoveStickScreenPos(), aim = w.joypad->AimStickScreenPos();
        // Turns the radius into pixels to match the screen positions: at 1280x720, 95 units at 1.5
        // units per pixel are about 63 pixels.
        const float radius = JoypadUIController::kStickRadius / w.joypad->UnitsPerPixel();
        EXPECT_LT(move.x, size.x * 0.5f);
        EXPECT_GT(aim.x, size.x * 0.5f);
        EXPECT_GT(glm::distance(move, aim), 2.0f * radius) << "the sticks overlap";
        for (const glm::vec2& p : {move, aim}) {
            EXPECT_GE(p.x - radius, 0.0f);
            EXPECT_LE(p.x + radius, size.x);
            // Screen y grows downward, so the lower half has the larger values.
            EXPECT_GT(p.y, size.y * 0.5f) << "in the lower half";
            EXPECT_LE(p.y + radius, size.y);
        }
        // A thumb on either rest point takes that stick.
        EXPECT_TRUE(w.joypad->InMoveArea(w.joypad->ScreenToCanvas(move)));
        EXPECT_TRUE(w.joypad->InWeaponArea(w.joypad->ScreenToCanvas(aim)));
    }
    // The size is global and outlives this test, so the usual one is put back.
    engine::Input::SetWindowSize(1280, 720);
}

}  // namespace
}  // namespace qs::test
