#include "tank/PressDetector.h"

#include "engine/scene/World.h"

namespace qs {

void PressDetector::OnPointerDown() {
    if (isInteractable && !isInteractable()) return;
    repeating = true;
    pressFrame = world().time().frameCount;
    if (whilePointerPressed) whilePointerPressed();
    if (onPointerDown) onPointerDown();
}

void PressDetector::OnPointerUp() {
    repeating = false;
    if (onPointerUp) onPointerUp();
}

void PressDetector::OnPointerExit() { OnPointerUp(); }

void PressDetector::Update() {
    // The press itself already raised this frame's event.
    if (repeating && world().time().frameCount != pressFrame && whilePointerPressed) whilePointerPressed();
}

}  // namespace qs
