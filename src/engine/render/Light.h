#pragma once

#include <glm/vec3.hpp>

#include "engine/render/RenderSource.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RenderWorld;

// The directional light component: shines along its object's forward. Colour, intensity,
// shadow strength and the scene's ambient colour may change every frame.
class Light : public Behaviour, public RenderSource {
public:
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    float shadowStrength = 0.8f;  // 0..1
    glm::vec3 ambientColor{0.35f, 0.38f, 0.45f};

    void OnEnable() override;
    void OnDisable() override;
    // Writes the light into the frame.
    void Submit(RenderQueue& queue) override;

private:
    RenderWorld* renderWorld_ = nullptr;
};

}  // namespace engine
