#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Behaviour.h"

namespace qs {

// Turns a UI button into a press-and-hold control: on a press (only while the button is
// interactable) whilePointerPressed is raised at once and then once every frame until the
// pointer is released or leaves the button; release and exit both raise onPointerUp, so a pointer
// that leaves and is then released raises it twice. The UI event system calls the three
// pointer handlers.
class PressDetector : public engine::Behaviour {
public:
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    std::function<void()> whilePointerPressed;
    // The button's interactable state; absent means interactable.
    std::function<bool()> isInteractable;

    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();
    bool IsRepeating() const { return repeating; }

    void Update() override;

private:
    bool repeating = false;
    std::int64_t pressFrame = 0;
};

}  // namespace qs
