#pragma once

namespace engine {

class CameraView;
class RenderQueue;
class RenderWorld;

// Anything that draws in the 3D pass (mesh renderers, particles, trails, lines, 3D text).
// It joins a RenderWorld while it is enabled and adds its draws when the frame is built.
class RenderSource {
public:
    RenderSource() = default;
    // A copy (a cloned object's renderer) starts unregistered.
    RenderSource(const RenderSource&) {}
    RenderSource& operator=(const RenderSource&) { return *this; }
    virtual ~RenderSource() = default;
    // Called once per rendered frame, after all updates, with the frame's camera set.
    virtual void Submit(RenderQueue& queue) = 0;

private:
    friend class RenderWorld;
    int renderIndex_ = -1;  // position in the world's list; -1 when not registered
};

// What decides the frame's view (the main camera component). It writes the camera before
// any source submits, so camera-facing effects see the final view.
class ViewSource {
public:
    virtual ~ViewSource() = default;
    // `view.viewportSize` holds the current window size on entry; keep it.
    virtual void WriteView(CameraView& view) const = 0;
};

}  // namespace engine
