#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace qs {

class TankController;

// The two on-screen sticks (move, aim) plus the secondary drag control, and the desktop controls
// (WASD/arrow keys move; a held mouse button away from the sticks aims the turret at the pointer
// and fires). Touch handlers take window positions in pixels; stick positions are in canvas units
// of the stick canvas (1920×1080 reference, scaled by height). Every physics step the held sticks
// become the tank's move direction and turret direction, and a held aim fires the gun.
class JoypadUIController : public engine::Behaviour {
public:
    static constexpr float kStickRadius = 95.0f;  // canvas units
    static JoypadUIController* Instance;

    TankController* tank = nullptr;
    bool isMoveEnabled = true;
    bool isControllEnabled = true;
    bool isMoveFingerPointTouched = false;
    bool isAimFingerPointTouched = false;
    bool isSecondaryWeaponAimPointTouched = false;

    // Rest positions of the bases (canvas units), and the current base and knob positions.
    glm::vec2 moveJoypadOriginPos{260.0f, 260.0f};
    glm::vec2 attackJoypadOriginPos{1660.0f, 260.0f};
    glm::vec2 moveJoypadPos{260.0f, 260.0f};
    glm::vec2 moveFingerPointPos{260.0f, 260.0f};
    glm::vec2 weaponJoypadPos{1660.0f, 260.0f};
    glm::vec2 aimFingerPointPos{1660.0f, 260.0f};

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

    // Knob offset from its base, normalised, or zero inside the 0.00001 test.
    static glm::vec2 NormalizedOffset(const glm::vec2& base, const glm::vec2& knob);
    // Knob position for a finger at `point`: clamped to kStickRadius around `base`.
    static glm::vec2 ClampKnob(const glm::vec2& base, const glm::vec2& point);

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

}  // namespace qs
