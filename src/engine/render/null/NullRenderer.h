#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Renderer for headless runs: draws nothing and hands out texture ids so UI code behaves
// the same. Stats count what a real renderer would have drawn, so batching can be checked
// without a GPU.
class NullRenderer final : public Renderer {
public:
    TextureId Create(int width, int height, const std::uint8_t* rgba) override;
    TextureId CreateCoverage(int width, int height, const std::uint8_t* coverage) override {
        return Create(width, height, coverage);
    }
    void Update(TextureId id, int width, int height, const std::uint8_t* rgba) override;
    void UpdateRegion(TextureId, int, int, int, int, const std::uint8_t*) override {}
    void Release(TextureId id) override;
    bool IsLive(TextureId id) const;
    int LiveTextureCount() const;

    void SetSurfaceSize(glm::ivec2 windowSize, glm::ivec2 drawableSize) override;
    void Render(const RenderQueue& queue, const UiDrawList* ui) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    const RenderStats& Stats() const override { return stats_; }

private:
    std::vector<bool> live_{true};  // slot 0: the built-in white texture
    std::vector<std::uint32_t> free_;
    RenderStats stats_;
};

}  // namespace engine
