#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/render/RenderSource.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RenderWorld;

// A line of text in the world that always faces the camera (the hit-point number over a
// cube), centred on its object and drawn over the whole 3D scene, nearer labels on top. Its height is the object's world scale (y) times
// kUnitsPerScale, so the usual base scale 0.1 gives text one unit tall and a scale tween
// pops it. Characters come from the render world's shared glyph atlas: changing the text
// rasterises nothing once its characters have been seen.
class TextLabel3D : public Behaviour, public RenderSource {
public:
    static constexpr float kUnitsPerScale = 10.0f;

    TextLabel3D() = default;
    TextLabel3D(const TextLabel3D& other);

    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& Text() const { return text_; }
    glm::vec4 color{1.0f};

    void OnEnable() override;
    void OnDisable() override;
    void Submit(RenderQueue& queue) override;

private:
    std::string text_;
    RenderWorld* renderWorld_ = nullptr;
};

}  // namespace engine
