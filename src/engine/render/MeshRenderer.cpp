/*
 * Puts a mesh into the frame's queue at its object's world matrix. Enabling registers the renderer
 * with its world's RenderWorld and disabling removes it; Submit hands over the mesh with the
 * private material if one exists, else the shared one.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material)
    : mesh(std::move(m)), sharedMaterial(std::move(material)) {}

// The registration pointer is not copied: a copy starts with null until its own OnEnable.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour(other),
      RenderSource(other),
      mesh(other.mesh),
      sharedMaterial(other.sharedMaterial),
      castShadows(other.castShadows),
      ownMaterial_(other.ownMaterial_ ? other.ownMaterial_->Clone() : nullptr) {}

Material& MeshRenderer::material() {
    // Once the copy exists, replacing sharedMaterial no longer changes what this renderer draws.
    if (!ownMaterial_) ownMaterial_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
    return *ownMaterial_;
}

void MeshRenderer::OnEnable() {
    renderWorld_ = RenderWorld::Of(world());
    if (renderWorld_) renderWorld_->Add(*this);
}

void MeshRenderer::OnDisable() {
    // Looked up again: the render world may already be gone when the scene is torn down.
    if (RenderWorld* rw = RenderWorld::Of(world())) rw->Remove(*this);
    renderWorld_ = nullptr;
}

void MeshRenderer::Submit(RenderQueue& queue) {
    const Material* m = ownMaterial_ ? ownMaterial_.get() : sharedMaterial.get();
    if (!mesh || !m) return;
    queue.AddMesh(*mesh, *m, transform().localToWorldMatrix(), castShadows);
}

}  // namespace engine
