/*
 * Turns touches, the mouse and keys into the tank's movement, turret direction and firing, and
 * draws two on-screen sticks. Update reads the frame's pointer events into stick positions kept in
 * canvas units; LateUpdate draws those positions, and FixedUpdate turns them into unit directions
 * for the motor, turret and weapon. The touched and held flags and the pointer ids carry the state
 * between these steps. The window size and safe insets have to be current before a position is
 * converted or tested against a touch area, so ReadPointers refreshes them first.
 */
#include "tank/JoypadUIController.h"

#include <algorithm>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/PlatformKind.h"
#include "tank/TankController.h"
#include "tank/TankModelController.h"
#include "tank/TankMotor.h"
#include "tank/TankWeaponController.h"

namespace qs {

JoypadUIController* JoypadUIController::Instance = nullptr;

namespace {

// Stick and key directions lie in the ground plane with y 0, so this value never equals one of
// them.
const glm::vec3 kNoMovement(0.0f, 1.0f, 0.0f);

}  // namespace

void JoypadUIController::Awake() {
    Instance = this;
    desktopControls = platform::CurrentPlatform() == platform::PlatformKind::Other;
    // The sticks start at rest, with base and knob together, which NormalizedOffset reads as no
    // direction.
    moveJoypadPos = moveFingerPointPos = Resolve(moveJoypadOriginPos);
    weaponJoypadPos = aimFingerPointPos = Resolve(attackJoypadOriginPos);
}

// LateUpdate places and hides whatever the visuals point at, so a clone has to go through the map
// for its own parts.
void JoypadUIController::OnCloned(const engine::CloneMap& map) {
    visuals.canvas = map.Remap(visuals.canvas);
    visuals.moveBase = map.Remap(visuals.moveBase);
    visuals.moveKnob = map.Remap(visuals.moveKnob);
    visuals.aimBase = map.Remap(visuals.aimBase);
    visuals.aimKnob = map.Remap(visuals.aimKnob);
}

void JoypadUIController::OnDestroy() {
    // Another instance may have taken the slot in its Awake; it is cleared only by the one that
    // holds it.
    if (Instance == this) Instance = nullptr;
}

// Gives a direction only: how far the knob is pulled has no effect on the result. Offsets of
// practically no length give zero, because atan2 of a zero offset would otherwise read as a pull
// along +x.
glm::vec2 JoypadUIController::NormalizedOffset(const glm::vec2& base, const glm::vec2& knob) {
    const glm::vec2 offset = knob - base;
    const float len = glm::length(offset);
    return len <= 0.00001f ? glm::vec2(0.0f) : StickDirection(offset);
}

glm::vec2 JoypadUIController::StickDirection(const glm::vec2& offset) {
    // The stick reads in whole steps of its direction grid: a finger's offset comes through the
    // window's pixel scale, whose rounding differs between window sizes, and a difference in
    // the last bits of a direction would make the same input play a different battle.
    constexpr float kStep = 6.28318530718f / static_cast<float>(kStickDirections);
    // The step's number is taken modulo a turn, so both sides of the -x axis (+pi, -pi) agree.
    const long step = std::lround(std::atan2(offset.y, offset.x) / kStep);
    // The remainder of a negative step is negative in C++, hence the added turn. With a grid of
    // 360 steps, -180 becomes 180 and matches +180, while -90 becomes 270.
    const long wrapped = ((step % kStickDirections) + kStickDirections) % kStickDirections;
    const float angle = static_cast<float>(wrapped) * kStep;
    return {std::cos(angle), std::sin(angle)};
}

// Keeps the knob within kStickRadius of its base without changing the pull's direction. With
// radius r, an offset of (3r, 4r) has length 5r and is drawn in to (0.6r, 0.8r).
glm::vec2 JoypadUIController::ClampKnob(const glm::vec2& base, const glm::vec2& point) {
    const glm::vec2 offset = point - base;
    const float len = glm::length(offset);
    if (len <= kStickRadius) return point;
    return base + offset / len * kStickRadius;
}

float JoypadUIController::UnitsPerPixel(const glm::vec2& window) {
    // A window without a size gives 1, so CanvasToScreen can still divide by the result.
    if (window.x <= 0.0f || window.y <= 0.0f) return 1.0f;
    // As the canvas: the whole reference stays in view, so the smaller factor scales it.
    return std::max(engine::Canvas::kReferenceWidth / window.x, kCanvasHeight / window.y);
}

// The whole window's width in canvas units, insets included. Until a window height is known, a
// 16:9 shape is assumed.
float JoypadUIController::CanvasWidth() const {
    return windowSize.y > 0.0f ? windowSize.x * UnitsPerPixel() : kCanvasHeight * 16.0f / 9.0f;
}

// Window pixels count y down from the top, the canvas counts it up from the bottom. In a window
// 1000 high at 0.5 units per pixel, (200, 900) becomes (100, 50).
glm::vec2 JoypadUIController::ScreenToCanvas(const glm::vec2& screenPos) const {
    const float scale = UnitsPerPixel();
    return glm::vec2(screenPos.x * scale, (windowSize.y - screenPos.y) * scale);
}

glm::vec2 JoypadUIController::CanvasToScreen(const glm::vec2& canvasPos) const {
    const float scale = 1.0f / UnitsPerPixel();
    return glm::vec2(canvasPos.x * scale, windowSize.y - canvasPos.y * scale);
}

// A negative x is measured from the right safe edge, any other from the left; y is measured from
// the bottom one. With a width of 1600 and a right inset of 40, x -300 gives 1260.
glm::vec2 JoypadUIController::Resolve(const glm::vec2& canvasPos) const {
    return glm::vec2(canvasPos.x < 0.0f ? CanvasWidth() - safeInsets.z + canvasPos.x : safeInsets.x + canvasPos.x,
                     safeInsets.w + canvasPos.y);
}

namespace {

bool InRect(const glm::vec2& p, const glm::vec2& lo, const glm::vec2& hi) {
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

}  // namespace

bool JoypadUIController::InMoveArea(const glm::vec2& p) const {
    const glm::vec2 lo{safeInsets.x, safeInsets.w};
    return InRect(p, lo, lo + touchAreaSize);
}

bool JoypadUIController::InWeaponArea(const glm::vec2& p) const {
    const float right = CanvasWidth() - safeInsets.z;
    return InRect(p, glm::vec2(right - touchAreaSize.x, safeInsets.w),
                  glm::vec2(right, safeInsets.w + touchAreaSize.y));
}

// The base jumps to the finger, so a touch alone has no offset and gives no direction until the
// finger is dragged.
void JoypadUIController::MoveFingerPointTouchBegin(const glm::vec2& screenPos) {
    moveJoypadPos = moveFingerPointPos = ScreenToCanvas(screenPos);
    isMoveFingerPointTouched = true;
}

void JoypadUIController::MoveFingerPointDrag(const glm::vec2& screenPos) {
    moveFingerPointPos = ClampKnob(moveJoypadPos, ScreenToCanvas(screenPos));
}

void JoypadUIController::MoveFingerPointTouchEnd() {
    isMoveFingerPointTouched = false;
    moveJoypadPos = moveFingerPointPos = Resolve(moveJoypadOriginPos);
    movePointerId = kNoPointer;
}

void JoypadUIController::AimFingerPointTouchBegin(const glm::vec2& screenPos) {
    weaponJoypadPos = aimFingerPointPos = ScreenToCanvas(screenPos);
    isAimFingerPointTouched = true;
}

void JoypadUIController::AimFingerPointDrag(const glm::vec2& screenPos) {
    aimFingerPointPos = ClampKnob(weaponJoypadPos, ScreenToCanvas(screenPos));
}

// Lifting the finger is what ends the fire: FixedUpdate starts it but does not stop it when the
// aim returns to zero.
void JoypadUIController::AimFingerPointTouchEnd() {
    isAimFingerPointTouched = false;
    weaponJoypadPos = aimFingerPointPos = Resolve(attackJoypadOriginPos);
    aimPointerId = kNoPointer;
    if (tank && tank->TankWeapon()) tank->TankWeapon()->FireEnd();
}

void JoypadUIController::ReleaseAllPointers() {
    MoveFingerPointTouchEnd();
    AimFingerPointTouchEnd();
    if (isMouseAimHeld && tank && tank->TankWeapon()) tank->TankWeapon()->FireEnd();
    isMouseAimHeld = false;
    mouseAimPointerId = kNoPointer;
}

void JoypadUIController::SetOnOffJoypadUI(bool isOn) {
    isJoypadShown = isOn;
    // ReadPointers skips the events while the joypad is hidden, so an Up could be missed and leave
    // a stick held. Letting go of everything here prevents that.
    ReleaseAllPointers();
}

void JoypadUIController::SetOnOffMoveJoypad(bool isOn) {
    isMoveJoypadOn = isOn;
    MoveFingerPointTouchEnd();
    // FixedUpdate leaves the motor alone while isMoveEnabled is off, so the stop is sent from
    // here.
    if (!isOn && tank && tank->Motor()) tank->Motor()->SetMoveDirection(kNoMovement);
}

void JoypadUIController::SetOnOffWeaponJoypad(bool isOn) {
    isWeaponJoypadOn = isOn;
    AimFingerPointTouchEnd();
}

void JoypadUIController::SetIsControllEnable(bool isOn) { isControllEnabled = isOn; }

void JoypadUIController::ReadPointers() {
    const glm::ivec2 size = engine::Input::WindowSize();
    // A window reporting no size keeps the last usable one, so the conversions stay meaningful.
    if (size.x > 0 && size.y > 0) windowSize = glm::vec2(size);
    ReadSafeArea();
    if (!isJoypadShown) return;

    const engine::UiSystem* ui = engine::UiSystem::Current();
    for (const engine::PointerEvent& e : engine::Input::PointerEvents()) {
        const glm::vec2 canvas = ScreenToCanvas(e.position);
        switch (e.kind) {
            case engine::PointerEvent::Kind::Down:
                // The press gets no pointer id here, so its later moves and release do not reach
                // the sticks.
                if (ui && ui->Raycast(e.position)) break;  // a control of the HUD or a panel takes it
                // Each stick follows one pointer at a time, by id. The move area is tested first
                // and wins where the two areas overlap.
                if (isMoveJoypadOn && movePointerId == kNoPointer && InMoveArea(canvas)) {
                    movePointerId = e.pointerId;
                    MoveFingerPointTouchBegin(e.position);
                } else if (isWeaponJoypadOn && aimPointerId == kNoPointer && InWeaponArea(canvas)) {
                    aimPointerId = e.pointerId;
                    AimFingerPointTouchBegin(e.position);
                } else if (desktopControls && e.pointerId == engine::Input::kMouseId &&
                           mouseAimPointerId == kNoPointer) {
                    // A desktop mouse press that no stick took aims at the ground instead; inside
                    // a free stick's area the mouse works that stick.
                    mouseAimPointerId = e.pointerId;
                    isMouseAimHeld = true;
                    mouseAimScreenPos = e.position;
                }
                break;
            case engine::PointerEvent::Kind::Move:
                if (e.pointerId == movePointerId) MoveFingerPointDrag(e.position);
                if (e.pointerId == aimPointerId) AimFingerPointDrag(e.position);
                if (e.pointerId == mouseAimPointerId) mouseAimScreenPos = e.position;
                break;
            case engine::PointerEvent::Kind::Up:
                if (e.pointerId == movePointerId) MoveFingerPointTouchEnd();
                if (e.pointerId == aimPointerId) AimFingerPointTouchEnd();
                if (e.pointerId == mouseAimPointerId) {
                    mouseAimPointerId = kNoPointer;
                    isMouseAimHeld = false;
                    if (tank && tank->TankWeapon()) tank->TankWeapon()->FireEnd();
                }
                break;
        }
    }
}

void JoypadUIController::ReadSafeArea() {
    const engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui || windowSize.y <= 0.0f) return;
    const glm::vec4 area = ui->safeArea();  // window pixels, y down
    const glm::vec2 screen(ui->screenSize());
    const float k = UnitsPerPixel();
    // The area is x, y, width, height; the insets are left, top, right, bottom. For a 2000 by 1000
    // screen, area (100, 0, 1800, 960) and k 0.5, they are (50, 0, 50, 20).
    const glm::vec4 insets = glm::vec4(area.x, area.y, screen.x - area.x - area.z, screen.y - area.y - area.w) * k;
    if (insets == safeInsets) return;
    safeInsets = glm::max(insets, glm::vec4(0.0f));
    // Sticks at rest move with the edges they are measured from.
    if (!isMoveFingerPointTouched) moveJoypadPos = moveFingerPointPos = Resolve(moveJoypadOriginPos);
    if (!isAimFingerPointTouched) weaponJoypadPos = aimFingerPointPos = Resolve(attackJoypadOriginPos);
}

void JoypadUIController::Update() {
    ReadPointers();
    if (isMouseAimHeld) {
        if (const engine::Camera* cam = engine::Camera::Main(world())) {
            // Projected anew each frame, since a moving camera shifts the ground under a still
            // pointer. If there is no ground point, the last one stays.
            if (auto ground = cam->ScreenToPlanePoint(mouseAimScreenPos, 0.0f)) mouseAimPoint = *ground;
        }
    }
}

void JoypadUIController::LateUpdate() {
    // Set before the early return, or hiding the joypad would leave the canvas drawn.
    if (visuals.canvas) visuals.canvas->SetEnabled(isJoypadShown);
    if (!isJoypadShown) return;
    // The canvas lays its content out inside the safe area: the visuals are placed from its
    // corner, the positions here are from the window's.
    const glm::vec2 contentOrigin{safeInsets.x, safeInsets.w};
    auto place = [contentOrigin](engine::RectTransform* rt, const glm::vec2& pos) {
        if (rt) rt->anchoredPosition = pos - contentOrigin;
    };
    place(visuals.moveBase, moveJoypadPos);
    place(visuals.moveKnob, moveFingerPointPos);
    place(visuals.aimBase, weaponJoypadPos);
    place(visuals.aimKnob, aimFingerPointPos);
    if (visuals.moveBase) visuals.moveBase->gameObject().SetActive(isMoveJoypadOn);
    if (visuals.moveKnob) visuals.moveKnob->gameObject().SetActive(isMoveJoypadOn);
    if (visuals.aimBase) visuals.aimBase->gameObject().SetActive(isWeaponJoypadOn);
    if (visuals.aimKnob) visuals.aimKnob->gameObject().SetActive(isWeaponJoypadOn);
}

void JoypadUIController::FixedUpdate() {
    // The pointer ids are kept, so a finger still down moves its knob but gives no direction until
    // it is lifted and pressed again.
    if (!isControllEnabled) {
        isMoveFingerPointTouched = false;
        isAimFingerPointTouched = false;
        isMouseAimHeld = false;
    }
    if (!tank) return;
    TankMotor* motor = tank->Motor();
    if (tank->IsDie && motor) motor->SetMoveDirection(kNoMovement);

    // Aim: the stick's offset, or on desktop the pointer's ground point seen from the tank.
    glm::vec2 aim(0.0f);
    if (isAimFingerPointTouched) {
        // The stick goes before the mouse when both are held.
        aim = NormalizedOffset(weaponJoypadPos, aimFingerPointPos);
    } else if (isMouseAimHeld) {
        const glm::vec3 d = mouseAimPoint - tank->CurrentPosition;
        aim = NormalizedOffset(glm::vec2(0.0f), glm::vec2(d.x, d.z));
    }
    // A zero aim leaves the turret where it last pointed and does not call Fire.
    if (aim != glm::vec2(0.0f)) {
        if (tank->TankModel()) tank->TankModel()->turretDirection = glm::vec3(aim.x, 0.0f, aim.y);
        if (tank->TankWeapon()) tank->TankWeapon()->Fire();
    }

    // With movement disabled the motor keeps the direction it was last given.
    if (!isMoveEnabled || !motor) return;
    if (isMoveFingerPointTouched) {
        const glm::vec2 m = NormalizedOffset(moveJoypadPos, moveFingerPointPos);
        motor->SetMoveDirection(glm::vec3(m.x, 0.0f, m.y));
        return;
    }
    // Keys move only while no finger holds the stick and control is on.
    const glm::vec2 keys =
        desktopControls && isControllEnabled && isJoypadShown ? engine::Input::MoveAxis() : glm::vec2(0.0f);
    if (keys != glm::vec2(0.0f)) {
        // Normalized so diagonals are no faster: (1, 1) becomes about (0.71, 0.71). The zero check
        // has to come first, as a zero vector has no direction to normalize.
        const glm::vec2 k = glm::normalize(keys);
        motor->SetMoveDirection(glm::vec3(k.x, 0.0f, k.y));
    } else {
        motor->SetMoveDirection(kNoMovement);
    }
}

}  // namespace qs
