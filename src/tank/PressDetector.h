#pragma once

#include <functional>

#include "engine/scene/Behaviour.h"

namespace qs {

// Turns a UI button into a press-and-hold control: whilePointerPressed is raised at once on press
// and then once every frame until the pointer is released or leaves the button.
class PressDetector : public engine::Behaviour {
public:
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    std::function<void()> whilePointerPressed;

    void Update() override;
};

}  // namespace qs
