#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/UiBehaviour.h"

namespace engine {
class Button;
}

namespace qs {

// Press feedback and repeat for a UI button. A press (only while the button is interactable)
// shrinks the object to defaultScale × pressedScale over 0.1 s of real time and raises
// whilePointerPressed at once and then after every 0.1 s of game time (so a press during a pause
// raises it once and the repeats wait for time to run); release grows it back and raises
// onPointerUp; leaving the button stops the repeat and raises onPointerUp but keeps the pressed
// scale until release. A hold also ends, as a release, once the control can no longer be
// pressed: its object hidden, the button not interactable, or its canvas closed.
//
// Put it on the button's object before the Button: it takes the object's pointer events and
// passes every one on to the button (found at creation), which keeps its tint and its click.
class ButtonActionHandler_ : public engine::UiBehaviour {
public:
    engine::Button* _button = nullptr;
    float pressedScale = 0.95f;
    glm::vec2 pressedMovePos{0.0f, -10.0f};  // kept for templates; no behaviour reads it
    glm::vec3 defaultScale{1.0f};            // recorded at creation
    bool isClickTween = false;               // set on release

    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    std::function<void()> whilePointerPressed;
    static constexpr float kScaleTime = 0.1f;     // s, real time
    static constexpr float kRepeatPeriod = 0.1f;  // s, game time

    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();
    bool IsRepeating() const { return repeat.valid(); }

    std::uint32_t pointerHandlers() const override { return kEnterExit | kDown | kClick; }
    void OnPointerEnter(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnPointerClick(const engine::PointerEventData& e) override;

    void OnCloned(const engine::CloneMap& map) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool CanStayPressed();
    engine::Routine Repeat();
    void StopRepeat();
    void ScaleTo(const glm::vec3& target);

    engine::RoutineHandle repeat;
    glm::vec3 scaleFrom{1.0f};
    glm::vec3 scaleTo{1.0f};
    float scaleElapsed = -1.0f;  // real s into the running scale animation; < 0 when idle
};

}  // namespace qs
