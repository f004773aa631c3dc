#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSource.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RenderWorld;

// Draws a mesh at its object's transform. `sharedMaterial` may serve many renderers;
// material() gives this renderer its own copy on first use (so tinting one cube leaves
// the others alone). Cloned renderers with their own copy get a fresh copy each.
class MeshRenderer : public Behaviour, public RenderSource {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    MeshRenderer(const MeshRenderer& other);

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;

    Material& material();
    bool HasOwnMaterial() const { return ownMaterial_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void Submit(RenderQueue& queue) override;

private:
    std::shared_ptr<Material> ownMaterial_;
    RenderWorld* renderWorld_ = nullptr;
};

}  // namespace engine
