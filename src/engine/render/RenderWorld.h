#pragma once

#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderSource.h"

namespace engine {

// Everything the 3D pass draws: the registered sources, the camera and the light. Sources
// add themselves when enabled and remove themselves when disabled or destroyed; the world
// holds them by pointer and never owns them.
class RenderWorld {
public:
    RenderWorld();
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    // Adding twice or removing an unregistered source does nothing.
    void Add(RenderSource& source);
    void Remove(RenderSource& source);
    bool Contains(const RenderSource& source) const;
    std::size_t SourceCount() const { return sources_.size(); }

    CameraView camera;
    DirectionalLight light;
    glm::vec4 clearColor{0.45f, 0.62f, 0.78f, 1.0f};
    float shadowExtent = 30.0f;
    glm::vec3 shadowCenter{0.0f};

    // Rebuilds `queue` for this frame: camera, light, then every source's draws.
    void BuildQueue(RenderQueue& queue);

private:
    std::vector<RenderSource*> sources_;
};

}  // namespace engine
