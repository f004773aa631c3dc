/*
 * Collects one 3D frame as batches that can each be drawn together. The Add methods for meshes,
 * particles and effects look up a batch by its key, create it if absent, and append to it; AddMesh
 * can first cull and swap in a coarser mesh. Ribbons, billboards and overlay quads are turned
 * towards the camera as they are added, so the camera must be set beforehand. A frame runs Clear,
 * camera and light set-up, an optional BeginCulling, the Add calls, then SortOverlay, which builds
 * the overlay's indices from its finished labels.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// The six clip planes of a view-projection (clip z from -w to w), facing inwards, scaled so
// that a point's value is its distance.
void ClipPlanes(const glm::mat4& m, glm::vec4 (&planes)[6]) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Clip x >= -w means (row3 + row0) dot p >= 0, which gives the left plane; the other five
    // follow the same way.
    const glm::vec4 raw[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (int i = 0; i < 6; ++i) {
        const float length = glm::length(glm::vec3(raw[i]));
        // Without a normal there is no side to test; this plane gives every point the value 1 and
        // so rejects nothing.
        planes[i] = length > 0.0f ? raw[i] / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

bool SphereInside(const glm::vec4 (&planes)[6], const glm::vec3& center, float radius) {
    // A sphere is rejected only when wholly behind one plane, so one near a corner may pass though
    // it is out of view.
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), center) + p.w < -radius) return false;
    return true;
}

}  // namespace

void RenderQueue::Clear() {
    culling_ = false;
    // Only the contents go; batches keep their keys and capacity, and camera, light and shadow box
    // stay as set.
    for (MeshBatch& b : meshBatches_) {
        b.instances.clear();
        b.shadowOnly.clear();
    }
    for (ParticleBatch& b : particleBatches_) b.particles.clear();
    for (EffectBatch& b : effectBatches_) {
        b.vertices.clear();
        b.indices.clear();
    }
    overlayLabels_.clear();
    overlayVertices_.clear();
    overlayIndices_.clear();
    overlayRuns_.clear();
}

glm::mat4 RenderQueue::LightViewProjection() const {
    const glm::vec3 dir = glm::normalize(light.Direction());
    // The view needs an up that is not parallel to it, so a nearly vertical light takes z.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float e = shadowExtent;
    // The eye sits 3e before the centre and the far plane at 6e, so the centre lies mid-depth:
    // with extent 30, at 90 of 180.
    const glm::vec3 eye = shadowCenter - dir * (e * 3.0f);
    return glm::orthoLH_NO(-e, e, -e, e, 0.1f, e * 6.0f) * glm::lookAtLH(eye, shadowCenter, up);
}

void RenderQueue::BeginCulling() {
    // The planes are snapshots: later changes to camera or light do not move them.
    ClipPlanes(camera.ViewProjection(), cameraPlanes_);
    ClipPlanes(LightViewProjection(), lightPlanes_);
    // A viewport 1000 high with a projection scale of 1.5 gives 750 pixels per unit.
    pixelsPerUnit_ = camera.viewportSize.y * 0.5f * camera.Projection()[1][1];
    culling_ = true;
}

std::size_t RenderQueue::MeshInstanceCount() const {
    std::size_t n = 0;
    for (const MeshBatch& b : meshBatches_) n += b.instances.size();
    return n;
}

MeshBatch& RenderQueue::FindMeshBatch(const Mesh& mesh, const Material& material, bool castShadows) {
    // Colour and emission are not part of the key, as they travel with each instance.
    for (MeshBatch& b : meshBatches_) {
        if (b.mesh == &mesh && b.texture == material.Texture() && b.blend == material.BlendMode() &&
            b.unlit == material.Unlit() && b.castShadows == castShadows && b.floor == material.Floor())
            return b;
    }
    // The reference holds only until another batch is added, since growth may move the vector's
    // elements.
    MeshBatch& b = meshBatches_.emplace_back();
    b.mesh = &mesh;
    b.texture = material.Texture();
    b.blend = material.BlendMode();
    b.unlit = material.Unlit();
    b.castShadows = castShadows;
    b.floor = material.Floor();
    return b;
}

ParticleBatch& RenderQueue::FindParticleBatch(TextureId texture, Material::Blend blend) {
    for (ParticleBatch& b : particleBatches_)
        if (b.texture == texture && b.blend == blend) return b;
    ParticleBatch& b = particleBatches_.emplace_back();
    b.texture = texture;
    b.blend = blend;
    return b;
}

EffectBatch& RenderQueue::FindEffectBatch(TextureId texture, Material::Blend blend) {
    for (EffectBatch& b : effectBatches_)
        if (b.texture == texture && b.blend == blend) return b;
    EffectBatch& b = effectBatches_.emplace_back();
    b.texture = texture;
    b.blend = blend;
    return b;
}

void RenderQueue::AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, bool castShadows) {
    bool seen = true, shadowOnly = false;
    const Mesh* drawn = &mesh;
    if (culling_) {
        // The bounds' sphere, carried by the matrix (its longest axis scales the radius).
        const glm::vec3 center(model * glm::vec4((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f, 1.0f));
        // Axis scales of 1, 2 and 3 multiply the radius by 3, so the sphere still encloses the
        // stretched mesh.
        const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                                glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                                glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
        const float radius = glm::length(mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f * scale;
        seen = SphereInside(cameraPlanes_, center, radius);
        if (!seen) {
            // Only a solid caster inside the shadow map's box still matters.
            if (!castShadows || material.BlendMode() != Material::Blend::Opaque || material.Unlit() ||
                !SphereInside(lightPlanes_, center, radius))
                return;
            shadowOnly = true;
        }
        if (mesh.Lod()) {
            // At 750 pixels per unit, a radius of 0.5 spans 750 / ahead pixels, so beyond about
            // 23.4 units the coarser mesh is drawn. Meshes centred at or behind the near plane
            // keep their full detail.
            const float ahead = glm::dot(center - camera.position, camera.Forward());
            if (ahead > camera.nearClip && 2.0f * radius * pixelsPerUnit_ < kLodPixels * ahead) drawn = mesh.Lod().get();
        }
    }
    // The chosen mesh is part of the key, so near and far copies land in separate batches.
    MeshBatch& b = FindMeshBatch(*drawn, material, castShadows);
    (shadowOnly ? b.shadowOnly : b.instances)
        .push_back({model, material.DrawnColor(), glm::vec4(glm::vec3(material.EmissionColor()), material.EmissionRatio())});
}

void RenderQueue::AddParticle(TextureId texture, Material::Blend blend, const glm::vec3& position, float size,
                              const glm::vec4& color) {
    FindParticleBatch(texture, blend).particles.push_back({glm::vec4(position, size), color});
}

void RenderQueue::AddRibbon(TextureId texture, Material::Blend blend, const glm::vec3* points, const float* widths,
                            const glm::vec4* colors, int count) {
    if (count < 2) return;
    EffectBatch& b = FindEffectBatch(texture, blend);
    const auto base = static_cast<std::uint32_t>(b.vertices.size());
    glm::vec3 lastSide = camera.Right();
    for (int i = 0; i < count; ++i) {
        // Inner points take the direction between both neighbours, end points that of their single
        // segment.
        const glm::vec3 along = points[i < count - 1 ? i + 1 : i] - points[i > 0 ? i - 1 : i];
        const glm::vec3 toCamera = camera.position - points[i];
        glm::vec3 side = glm::cross(along, toCamera);
        const float len = glm::length(side);
        // A segment pointing at the camera has no sideways direction: keep the last one.
        side = len > 1e-6f ? side / len : lastSide;
        lastSide = side;
        const glm::vec3 half = side * (widths[i] * 0.5f);
        // Texture x runs along the ribbon: three points get 0, 0.5 and 1.
        const float v = static_cast<float>(i) / static_cast<float>(count - 1);
        b.vertices.push_back({points[i] - half, {v, 0.0f}, colors[i]});
        b.vertices.push_back({points[i] + half, {v, 1.0f}, colors[i]});
    }
    for (int i = 0; i < count - 1; ++i) {
        // Each point owns two vertices, so segment 1 from base 0 uses 2, 4, 5 and 2, 5, 3.
        const std::uint32_t a = base + 2 * i;
        b.indices.insert(b.indices.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
}

void RenderQueue::AddBillboard(TextureId texture, Material::Blend blend, const glm::vec3& center,
                               const glm::vec2& size, const glm::vec4& color, glm::vec2 uvMin, glm::vec2 uvMax) {
    EffectBatch& b = FindEffectBatch(texture, blend);
    const auto base = static_cast<std::uint32_t>(b.vertices.size());
    const glm::vec3 right = camera.Right() * (size.x * 0.5f);
    const glm::vec3 up = camera.Up() * (size.y * 0.5f);
    b.vertices.push_back({center - right - up, {uvMin.x, uvMax.y}, color});
    b.vertices.push_back({center + right - up, {uvMax.x, uvMax.y}, color});
    b.vertices.push_back({center + right + up, {uvMax.x, uvMin.y}, color});
    b.vertices.push_back({center - right + up, {uvMin.x, uvMin.y}, color});
    b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void RenderQueue::BeginOverlayLabel(TextureId texture, const glm::vec3& anchor) {
    // Quads added from now on belong to this label until the next one begins, so its vertices form
    // one unbroken block.
    overlayLabels_.push_back({glm::dot(anchor - camera.position, camera.Forward()), texture,
                              static_cast<std::uint32_t>(overlayVertices_.size()), 0});
}

void RenderQueue::AddOverlayQuad(const glm::vec3& center, const glm::vec2& size, const glm::vec4& color,
                                 glm::vec2 uvMin, glm::vec2 uvMax) {
    if (overlayLabels_.empty()) return;
    const glm::vec3 right = camera.Right() * (size.x * 0.5f);
    const glm::vec3 up = camera.Up() * (size.y * 0.5f);
    overlayVertices_.push_back({center - right - up, {uvMin.x, uvMax.y}, color});
    overlayVertices_.push_back({center + right - up, {uvMax.x, uvMax.y}, color});
    overlayVertices_.push_back({center + right + up, {uvMax.x, uvMin.y}, color});
    overlayVertices_.push_back({center - right + up, {uvMin.x, uvMin.y}, color});
    // This counts towards the last label in the list, so quads must be added before SortOverlay
    // reorders it.
    ++overlayLabels_.back().quadCount;
}

void RenderQueue::SortOverlay() {
    overlayIndices_.clear();
    overlayRuns_.clear();
    // Labels at the same depth keep the order they were added in, frame after frame (a
    // tie-break rather than stable_sort, which allocates its buffer every call).
    std::sort(overlayLabels_.begin(), overlayLabels_.end(), [](const OverlayLabel& a, const OverlayLabel& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.firstVertex < b.firstVertex;
    });
    for (const OverlayLabel& l : overlayLabels_) {
        if (l.quadCount == 0) continue;
        // Only neighbours in depth order share a run: textures A, B, A give three runs, since
        // merging the two A's would break the order.
        if (overlayRuns_.empty() || overlayRuns_.back().texture != l.texture)
            overlayRuns_.push_back({l.texture, static_cast<std::uint32_t>(overlayIndices_.size()), 0});
        for (std::uint32_t q = 0; q < l.quadCount; ++q) {
            // A label starting at vertex 8 has its second quad at 12: 12, 13, 14 and 12, 14, 15.
            const std::uint32_t a = l.firstVertex + 4 * q;
            overlayIndices_.insert(overlayIndices_.end(), {a, a + 1, a + 2, a, a + 2, a + 3});
        }
        overlayRuns_.back().indexCount += 6 * l.quadCount;
    }
}

}  // namespace engine
