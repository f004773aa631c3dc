/*
 * Gives each mesh an id and a bounding box when built, and queues the id when the mesh is
 * destroyed so that a renderer can collect it later. The mutex guards that queue between
 * destructors and the collector.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <mutex>

#include <glm/common.hpp>

namespace engine {
namespace {
std::atomic<std::uint32_t> nextMeshId{1};
std::mutex releasedMutex;
// Never destroyed: meshes held by static objects may go after it at exit.
std::vector<std::uint32_t>& Released() {
    static auto* ids = new std::vector<std::uint32_t>();
    return *ids;
}
}  // namespace

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)), id_(nextMeshId++) {
    if (!vertices_.empty()) {
        // Starting from a real vertex keeps the origin out of the bounds; a mesh without vertices
        // keeps zero bounds and so counts as flat.
        boundsMin_ = boundsMax_ = vertices_.front().position;
        for (const MeshVertex& v : vertices_) {
            boundsMin_ = glm::min(boundsMin_, v.position);
            boundsMax_ = glm::max(boundsMax_, v.position);
        }
    }
}

bool Mesh::IsFlat() const {
    const glm::vec3 size = boundsMax_ - boundsMin_;
    return size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f;
}

Mesh::~Mesh() {
    const std::lock_guard<std::mutex> lock(releasedMutex);
    Released().push_back(id_);
}

void Mesh::TakeReleasedIds(std::vector<std::uint32_t>& out) {
    const std::lock_guard<std::mutex> lock(releasedMutex);
    out.insert(out.end(), Released().begin(), Released().end());
    // Cleared under the same lock as the copy, so no id is lost or handed out twice.
    Released().clear();
}

}  // namespace engine
