#include "engine/render/null/NullRenderer.h"

#include <algorithm>

namespace engine {

TextureId NullRenderer::Create(int, int, const std::uint8_t*) {
    if (!free_.empty()) {
        const std::uint32_t id = free_.back();
        free_.pop_back();
        live_[id] = true;
        return {id};
    }
    live_.push_back(true);
    return {static_cast<std::uint32_t>(live_.size() - 1)};
}

void NullRenderer::Update(TextureId, int, int, const std::uint8_t*) {}

void NullRenderer::Release(TextureId id) {
    if (id.value == 0 || id.value >= live_.size() || !live_[id.value]) return;
    live_[id.value] = false;
    free_.push_back(id.value);
}

bool NullRenderer::IsLive(TextureId id) const { return id.value < live_.size() && live_[id.value]; }

int NullRenderer::LiveTextureCount() const {
    return static_cast<int>(std::count(live_.begin() + 1, live_.end(), true));
}

void NullRenderer::SetSurfaceSize(glm::ivec2, glm::ivec2) {}

void NullRenderer::Render(const RenderQueue& queue, const UiDrawList* ui) {
    stats_ = {};
    for (const MeshBatch& b : queue.MeshBatches()) {
        if (b.instances.empty()) continue;
        ++stats_.drawCalls;
        stats_.meshInstances += static_cast<int>(b.instances.size());
        stats_.triangles += static_cast<int>(b.mesh->Indices().size() / 3 * b.instances.size());
    }
    for (const ParticleBatch& b : queue.ParticleBatches()) {
        if (b.particles.empty()) continue;
        ++stats_.drawCalls;
        stats_.particles += static_cast<int>(b.particles.size());
        stats_.triangles += static_cast<int>(b.particles.size() * 2);
    }
    for (const EffectBatch& b : queue.EffectBatches()) {
        if (b.indices.empty()) continue;
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(b.indices.size() / 3);
    }
    for (const OverlayRun& r : queue.OverlayRuns()) {
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(r.indexCount / 3);
    }
    if (ui) {
        for (const UiDrawCommand& c : ui->commands) {
            if (c.indexCount == 0) continue;
            ++stats_.drawCalls;
            stats_.triangles += static_cast<int>(c.indexCount / 3);
        }
    }
}

bool NullRenderer::ReadPixels(std::vector<std::uint8_t>&, int& width, int& height) {
    width = height = 0;
    return false;
}

}  // namespace engine
