#pragma once

namespace engine {

class RenderQueue;
class RenderWorld;

// Anything that draws in the 3D pass (mesh renderers, particles, trails, lines, 3D text).
// It joins a RenderWorld while it is enabled and adds its draws when the frame is built.
class RenderSource {
public:
    virtual ~RenderSource() = default;
    // Called once per rendered frame, after all updates, with the frame's camera set.
    virtual void Submit(RenderQueue& queue) = 0;

private:
    friend class RenderWorld;
    int renderIndex_ = -1;  // position in the world's list; -1 when not registered
};

}  // namespace engine
