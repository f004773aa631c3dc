#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

namespace qs {

// The press animation of a button: while a pointer holds the button down its scale eases to
// defaultScale x pressedScale over 0.1 s, and back when released, in real time (so it works
// in the pause menu). Replaces the button's own instant press scale. Needs an engine Button
// on the same object.
class ButtonActionController : public engine::Behaviour {
public:
    static constexpr float kPressedScale = 0.95f;
    static constexpr float kDuration = 0.1f;

    ButtonActionController() = default;
    ButtonActionController(const ButtonActionController& other) : Behaviour(other) {}

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the button looked like at creation.
    glm::vec2 anchoredPos{0.0f};
    glm::vec3 defaultScale{1.0f};

private:
    void PointerDown();
    void PointerUp();

    engine::Button* button = nullptr;
    bool held = false;
};

}  // namespace qs
