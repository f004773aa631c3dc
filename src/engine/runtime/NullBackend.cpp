#include "engine/runtime/NullBackend.h"

#include "engine/scene/World.h"

namespace engine {

void NullBackend::PollInput(World& world) {
    const int fps = world.time().targetFrameRate;
    currentFrameSeconds_ = frameSeconds_ > 0.0 ? frameSeconds_ : 1.0 / (fps > 0 ? fps : 60);
}

double NullBackend::FrameSeconds() {
    ++frames_;
    return currentFrameSeconds_;
}

}  // namespace engine
