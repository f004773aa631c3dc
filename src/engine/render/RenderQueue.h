#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/UiDrawList.h"

namespace engine {

// One drawn copy of a mesh: its world matrix and the material values that vary per object.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;  // rgb: emission colour, a: emission ratio
};

// All copies of one mesh that share texture and blending: one instanced draw.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    TextureId texture;
    Material::Blend blend = Material::Blend::Opaque;
    bool unlit = false;
    bool castShadows = true;
    bool floor = false;  // Material::Floor
    std::vector<MeshInstance> instances;  // drawn (and, if casters, into the shadow map)
    // Casters out of the camera's view whose shadow may still fall into it: shadow map only.
    std::vector<MeshInstance> shadowOnly;
};

// A camera-facing particle: centre and size in world units, colour.
struct ParticleInstance {
    glm::vec4 positionSize;
    glm::vec4 color;
};

struct ParticleBatch {
    TextureId texture;  // 0: a soft round spot drawn by the shader
    Material::Blend blend = Material::Blend::Additive;
    std::vector<ParticleInstance> particles;
};

struct EffectVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Triangles already facing the camera (trails, lines, 3D text), grouped by texture and blending.
struct EffectBatch {
    TextureId texture;
    Material::Blend blend = Material::Blend::Alpha;
    std::vector<EffectVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// A run of over-the-world quads sharing one texture, in drawing order.
struct OverlayRun {
    TextureId texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// The complete description of one 3D frame, rebuilt every frame by the render world and
// read by a renderer. Clear() keeps every buffer's memory, so a steady frame allocates
// nothing once the batches have grown to size.
class RenderQueue {
public:
    CameraView camera;
    DirectionalLight light;
    glm::vec4 clearColor{0.45f, 0.62f, 0.78f, 1.0f};
    // Half-size of the square around `shadowCenter` whose shadows are drawn (world units).
    float shadowExtent = 30.0f;
    glm::vec3 shadowCenter{0.0f};

    void Clear();
    // From here until the next Clear(), a mesh copy outside both the camera's view and the
    // shadow map's box is left out, and a caster seen only by the light goes to `shadowOnly`.
    // Call it once camera, light and shadow box are set; without it every copy is kept.
    void BeginCulling();
    // The light's view and projection onto the shadow map: the square of `shadowExtent`
    // around `shadowCenter`, seen along the light.
    glm::mat4 LightViewProjection() const;

    // While culling, a mesh whose bounding sphere would be less than this many window pixels
    // across is drawn as its Lod(), if it has one: a small far part's curves are then a few
    // pixels' worth of triangles, not the hundreds a close-up needs.
    static constexpr float kLodPixels = 32.0f;
    void AddMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, bool castShadows = true);
    void AddParticle(TextureId texture, Material::Blend blend, const glm::vec3& position, float size,
                     const glm::vec4& color);
    // A ribbon through `count` points facing the camera; widths and colours per point.
    // Fewer than two points draw nothing.
    void AddRibbon(TextureId texture, Material::Blend blend, const glm::vec3* points, const float* widths,
                   const glm::vec4* colors, int count);
    // A camera-facing rectangle of `size` world units centred on `center` (3D text), showing
    // the texture's part from uvMin (top-left) to uvMax.
    void AddBillboard(TextureId texture, Material::Blend blend, const glm::vec3& center, const glm::vec2& size,
                      const glm::vec4& color, glm::vec2 uvMin = {0.0f, 0.0f}, glm::vec2 uvMax = {1.0f, 1.0f});

    // Labels drawn over the finished 3D scene without a depth test (hit-point numbers), so no
    // cube clips one. A label is a group of camera-facing quads (alpha blended) at one
    // anchor; SortOverlay() orders the groups far to near, so the nearer number ends on top.
    void BeginOverlayLabel(TextureId texture, const glm::vec3& anchor);
    void AddOverlayQuad(const glm::vec3& center, const glm::vec2& size, const glm::vec4& color, glm::vec2 uvMin,
                        glm::vec2 uvMax);
    void SortOverlay();

    const std::vector<MeshBatch>& MeshBatches() const { return meshBatches_; }
    const std::vector<ParticleBatch>& ParticleBatches() const { return particleBatches_; }
    const std::vector<EffectBatch>& EffectBatches() const { return effectBatches_; }
    std::size_t MeshInstanceCount() const;
    // Valid after SortOverlay(): the quads' vertices in the order added, the indices far to near.
    const std::vector<EffectVertex>& OverlayVertices() const { return overlayVertices_; }
    const std::vector<std::uint32_t>& OverlayIndices() const { return overlayIndices_; }
    const std::vector<OverlayRun>& OverlayRuns() const { return overlayRuns_; }

private:
    MeshBatch& FindMeshBatch(const Mesh& mesh, const Material& material, bool castShadows);
    ParticleBatch& FindParticleBatch(TextureId texture, Material::Blend blend);
    EffectBatch& FindEffectBatch(TextureId texture, Material::Blend blend);

    // Batches are never removed, only emptied: the set of distinct keys is small and stable.
    std::vector<MeshBatch> meshBatches_;
    bool culling_ = false;
    glm::vec4 cameraPlanes_[6];  // inward-facing, normalised: (normal, distance)
    glm::vec4 lightPlanes_[6];
    float pixelsPerUnit_ = 0.0f;  // window pixels across one world unit at one unit in front
    std::vector<ParticleBatch> particleBatches_;
    std::vector<EffectBatch> effectBatches_;

    struct OverlayLabel {
        float depth;  // along the camera's forward
        TextureId texture;
        std::uint32_t firstVertex;
        std::uint32_t quadCount;
    };
    std::vector<OverlayLabel> overlayLabels_;
    std::vector<EffectVertex> overlayVertices_;
    std::vector<std::uint32_t> overlayIndices_;
    std::vector<OverlayRun> overlayRuns_;
};

}  // namespace engine
