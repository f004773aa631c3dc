#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"

namespace qs {

// Press feedback and repeat for a UI button: pressing shrinks it to pressedScale (0.1 s, real
// time) and raises whilePointerPressed at once and then every 0.1 s of game time until release.
class ButtonActionHandler_ : public engine::Behaviour {
public:
    float pressedScale = 0.95f;
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    std::function<void()> whilePointerPressed;
};

}  // namespace qs
