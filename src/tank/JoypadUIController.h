#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace qs {

class TankController;

// The drawn parts of the sticks (may be absent: headless runs and tests work without them).
struct JoypadVisuals {
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* moveBase = nullptr;
    engine::RectTransform* moveKnob = nullptr;
    engine::RectTransform* aimBase = nullptr;
    engine::RectTransform* aimKnob = nullptr;
};

// The two on-screen sticks (move, aim) and the desktop controls: WASD or the arrow keys move
// while the move stick is free; a mouse button held away from the sticks turns the turret toward
// the pointer and fires. Sticks answer any pointer (mouse or finger), one pointer per stick: a
// stick follows the finger that pressed it until that finger lifts, and a third finger takes
// nothing. The touch areas stay inside the UI's safe area (a notched screen's).
//
// Coordinates: touch handlers take window pixels (origin top-left, y down); stick positions are
// canvas units of the stick canvas: 1080 units high, scaled by the window height, origin
// bottom-left, y up. Pointer events are read in Update (a press on a UI control of another
// canvas, such as the pause button, is left to that control); every physics step the held sticks
// become the tank's move direction and turret direction, and a held aim fires the gun.
class JoypadUIController : public engine::Behaviour {
public:
    static constexpr float kStickRadius = 95.0f;      // canvas units
    static constexpr float kCanvasHeight = 1080.0f;  // reference height
    // Canvas units per window pixel: the UI canvas keeps the whole 1920x1080 reference in view,
    // so a tall window's canvas is 1920 wide and taller than 1080.
    static float UnitsPerPixel(const glm::vec2& window);
    float UnitsPerPixel() const { return UnitsPerPixel(windowSize); }
    // The sticks' directions are whole steps of this many per turn (half a degree).
    static constexpr int kStickDirections = 720;
    // The unit direction of a stick offset (non-zero), on the direction grid.
    static glm::vec2 StickDirection(const glm::vec2& offset);
    static JoypadUIController* Instance;

    TankController* tank = nullptr;
    bool isMoveEnabled = true;
    bool isControllEnabled = true;
    bool isJoypadShown = false;  // the stick canvas is on (the battle flow switches it per wave)
    bool isMoveJoypadOn = true;
    bool isWeaponJoypadOn = true;
    bool isMoveFingerPointTouched = false;
    bool isAimFingerPointTouched = false;
    bool isMouseAimHeld = false;  // desktop aim: a mouse button held away from the sticks
    // The desktop controls (move keys, mouse aim away from the sticks). Off on phones and under
    // --simulate-mobile, where the mouse only stands in for a finger on a stick; set at Awake
    // from the platform.
    bool desktopControls = true;

    // Rest positions of the bases, and the current base and knob positions (canvas units).
    glm::vec2 moveJoypadOriginPos{300.0f, 280.0f};
    glm::vec2 attackJoypadOriginPos{-300.0f, 280.0f};  // x < 0: measured from the right edge
    glm::vec2 moveJoypadPos{0.0f};
    glm::vec2 moveFingerPointPos{0.0f};
    glm::vec2 weaponJoypadPos{0.0f};
    glm::vec2 aimFingerPointPos{0.0f};
    // Size of each touch area (canvas units): the move area sits in the bottom-left corner, the
    // aim area in the bottom-right one; the rest of the screen is free for the mouse aim.
    glm::vec2 touchAreaSize{720.0f, 640.0f};

    // Window size in pixels the pointer positions refer to (kept in step with engine::Input).
    glm::vec2 windowSize{1280.0f, 720.0f};
    // The UI's safe-area insets in this canvas's units (left, top, right, bottom), read every
    // frame: rest positions and touch areas keep clear of a notch by these.
    glm::vec4 safeInsets{0.0f};
    // Where the mouse aims on the ground; written by Update from the main camera.
    glm::vec3 mouseAimPoint{0.0f};
    JoypadVisuals visuals;

    // Touch handlers (window pixels).
    void MoveFingerPointTouchBegin(const glm::vec2& screenPos);
    void MoveFingerPointDrag(const glm::vec2& screenPos);
    void MoveFingerPointTouchEnd();
    void AimFingerPointTouchBegin(const glm::vec2& screenPos);
    void AimFingerPointDrag(const glm::vec2& screenPos);
    void AimFingerPointTouchEnd();

    void SetOnOffJoypadUI(bool isOn);
    void SetOnOffMoveJoypad(bool isOn);
    void SetOnOffWeaponJoypad(bool isOn);
    void SetIsControllEnable(bool isOn);
    void SetTank(TankController* newTank) { tank = newTank; }

    // Conversions between window pixels and canvas units for the current window size.
    float CanvasWidth() const;
    glm::vec2 ScreenToCanvas(const glm::vec2& screenPos) const;
    glm::vec2 CanvasToScreen(const glm::vec2& canvasPos) const;
    // A canvas position with a negative x resolved against the right edge.
    glm::vec2 Resolve(const glm::vec2& canvasPos) const;
    bool InMoveArea(const glm::vec2& canvasPos) const;
    bool InWeaponArea(const glm::vec2& canvasPos) const;
    // Rest positions of the two sticks in window pixels (where a thumb would press).
    glm::vec2 MoveStickScreenPos() const { return CanvasToScreen(Resolve(moveJoypadOriginPos)); }
    glm::vec2 AimStickScreenPos() const { return CanvasToScreen(Resolve(attackJoypadOriginPos)); }

    // Knob offset from its base, normalised, or zero when its length is at most 0.00001.
    static glm::vec2 NormalizedOffset(const glm::vec2& base, const glm::vec2& knob);
    // Knob position for a finger at `point`: kept within kStickRadius of `base`.
    static glm::vec2 ClampKnob(const glm::vec2& base, const glm::vec2& point);

    void Awake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ReadPointers();
    void ReadSafeArea();
    void ReleaseAllPointers();
    int movePointerId = kNoPointer;
    int aimPointerId = kNoPointer;
    int mouseAimPointerId = kNoPointer;
    glm::vec2 mouseAimScreenPos{0.0f};
    static constexpr int kNoPointer = -1000;
};

}  // namespace qs
