#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Indexed triangle geometry in object space (counter-clockwise front faces, y up).
// Meshes are built once (MeshFactory) and shared by every renderer that draws them; the
// GPU copy is made by the renderer on first use and keyed by id(), so a Mesh must
// outlive its draws. A destroyed mesh's id is queued for the renderers, which free their
// copies at their next frame (TakeReleasedIds).
class Mesh {
public:
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices);
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Moves the ids of meshes destroyed since the last call into `out` (appended). One
    // renderer drains the queue: the GL renderer, at the start of each frame.
    static void TakeReleasedIds(std::vector<std::uint32_t>& out);

    const std::string& Name() const { return name_; }
    const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    // Unique per process, never reused: the renderer's cache key.
    std::uint32_t Id() const { return id_; }
    // Axis-aligned bounds in object space.
    const glm::vec3& BoundsMin() const { return boundsMin_; }
    const glm::vec3& BoundsMax() const { return boundsMax_; }
    // No thickness along some axis (a floor, a decal): it hides nothing behind a cube, so the
    // renderer draws it after the solid casters and lets the depth test skip what they cover.
    bool IsFlat() const;

    // A simpler mesh of the same silhouette drawn into the shadow map instead of this one
    // (a bevelled cube casts the shadow of a plain one); null: the mesh itself.
    const std::shared_ptr<Mesh>& ShadowProxy() const { return shadowProxy_; }
    void SetShadowProxy(std::shared_ptr<Mesh> proxy) { shadowProxy_ = std::move(proxy); }
    // A lighter mesh of the same shape and bounds, drawn instead of this one wherever this one
    // would cover only a few pixels (RenderQueue::kLodPixels); null: this one at every size.
    const std::shared_ptr<Mesh>& Lod() const { return lod_; }
    void SetLod(std::shared_ptr<Mesh> lighter) { lod_ = std::move(lighter); }

private:
    std::string name_;
    std::vector<MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint32_t id_;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
    std::shared_ptr<Mesh> shadowProxy_;
    std::shared_ptr<Mesh> lod_;
};

}  // namespace engine
