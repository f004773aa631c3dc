#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

// A pressable control. Its look follows two flags per the pointer that pressed it:
// hot (the pointer is over it) and active (pressed on it and not yet released).
//
//   state            hot  active  look                       on release
//   Normal           no   no      scale 1, normal tint       -
//   Hover            yes  no      scale 1, normal tint       -
//   Pressed          yes  yes     scale pressedScale, tint   onClick, then Hover (mouse) or Normal (touch)
//   PressedOutside   no   yes     scale 1, normal tint       no click, Normal
//
//   event             Normal      Hover       Pressed          PressedOutside
//   pointer enter     Hover       -           -                Pressed
//   pointer exit      -           Normal      PressedOutside   -
//   pointer down      Pressed*    Pressed     -                -
//   pointer up        -           -           Hover + click    Normal
//   drag taken over   -           -           Hover, no click  Normal
//   * a touch enters and presses at once. Not interactable: down is ignored and a
//   press in progress ends without a click. Other pointers are ignored while pressed.
class Button : public UiBehaviour {
public:
    enum class State { Normal, Hover, Pressed, PressedOutside };

    UiEvent<> onClick;
    // Off: presses are ignored and the graphic gets disabledTint.
    bool interactable = true;
    // Scale the object is drawn at while pressed (1 for none); its hit area keeps its size.
    float pressedScale = 0.94f;
    glm::vec4 pressedTint{0.85f, 0.85f, 0.85f, 1.0f};
    glm::vec4 disabledTint{0.6f, 0.6f, 0.6f, 0.75f};
    // The graphic that gets the tints; the object's own graphic when null.
    Graphic* targetGraphic = nullptr;
    // A behaviour on the same object that watches state() in its LateUpdate and sleeps while
    // the button is idle (SetLateUpdating): every press wakes it. Not copied with the button.
    Behaviour* pressFollower = nullptr;

    Button() = default;
    Button(const Button& other);

    State state() const;
    // Interactable and not inside a non-interactable CanvasGroup.
    bool IsInteractable();

    std::uint32_t pointerHandlers() const override { return kEnterExit | kDown | kClick; }
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    void Refresh();
    void Reset();

    bool hot_ = false;
    bool active_ = false;
    int pointer_ = 0;
    bool clickArmed_ = false;  // released by its own pointer; the click may follow
};

}  // namespace engine
