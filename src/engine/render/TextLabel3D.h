#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/RenderSource.h"
#include "engine/render/UiDrawList.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RenderWorld;

// A line of text in the world that always faces the camera (the hit-point number over a
// cube). Its height is the object's world scale (y) times kUnitsPerScale, so the usual
// base scale 0.1 gives text one unit tall and a scale tween pops it. The text is rasterised
// again only when it changes.
class TextLabel3D : public Behaviour, public RenderSource {
public:
    static constexpr float kUnitsPerScale = 10.0f;
    static constexpr int kPixelHeight = 48;  // rasterising size

    TextLabel3D() = default;
    TextLabel3D(const TextLabel3D& other);
    ~TextLabel3D() override;

    void SetText(std::string text);
    const std::string& Text() const { return text_; }
    glm::vec4 color{1.0f};

    void OnEnable() override;
    void OnDisable() override;
    void Submit(RenderQueue& queue) override;

private:
    void Refresh();
    void ReleaseTexture();

    std::string text_;
    bool dirty_ = true;
    TextureId texture_;
    TextureStore* store_ = nullptr;  // where texture_ lives
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    RenderWorld* renderWorld_ = nullptr;
};

}  // namespace engine
