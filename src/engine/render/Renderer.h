#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/RenderQueue.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// What one frame cost the renderer; reset at the start of every frame (Prepare or Render).
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int particles = 0;
    int triangles = 0;
};

// Draws frames: the 3D queue first, then the UI draw list over it. Also the store for UI
// and label textures. The GL renderer needs its context current on the calling thread.
class Renderer : public TextureStore {
public:
    // windowSize: the size UI coordinates are given in; drawableSize: real pixels (larger
    // on high-density screens).
    virtual void SetSurfaceSize(glm::ivec2 windowSize, glm::ivec2 drawableSize) = 0;
    // Issues the part of the queue's frame that does not draw into the window (the shadow
    // map): it may come before the frame drawn last is presented, so that work overlaps the
    // last frame's. Render does it itself when it was not called for this queue.
    virtual void Prepare(const RenderQueue& queue) { (void)queue; }
    // ui may be null (no UI this frame).
    virtual void Render(const RenderQueue& queue, const UiDrawList* ui) = 0;
    // The last rendered frame as RGBA rows top to bottom; false when the backend keeps no
    // pixels (null renderer) or reading failed.
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    virtual const RenderStats& Stats() const = 0;
};

}  // namespace engine
