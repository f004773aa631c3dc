#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace qs::model {

// Small builders for objects authored from primitive meshes: the tanks, their weapons and shots.

inline glm::quat Euler(float x, float y, float z) { return engine::Transform::EulerToQuat(glm::vec3(x, y, z)); }

inline engine::GameObject* Node(engine::World& world, const char* name, engine::Transform* parent,
                                const glm::vec3& pos, const glm::quat& rot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    engine::GameObject* go = world.CreateObject(name, parent);
    go->transform().SetLocalPosition(pos);
    go->transform().SetLocalRotation(rot);
    return go;
}

// A primitive part drawn with `material`, sized by its local scale.
inline engine::GameObject* Part(engine::World& world, const char* name, engine::Transform* parent,
                                std::shared_ptr<engine::Mesh> mesh, const std::shared_ptr<engine::Material>& material,
                                const glm::vec3& pos, const glm::vec3& scale,
                                const glm::quat& rot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    engine::GameObject* go = Node(world, name, parent, pos, rot);
    go->transform().SetLocalScale(scale);
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), material);
    return go;
}

inline std::shared_ptr<engine::Material> Lit(const char* name, const glm::vec4& color) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor("_Color", color);
    return m;
}

// Unlit and additive: flashes, glows, energy.
inline std::shared_ptr<engine::Material> Glow(const char* name, const glm::vec4& color) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor("_Color", color);
    m->SetColor("_EmissionColor", color);
    m->SetUnlit(true);
    m->SetBlendMode(engine::Material::Blend::Additive);
    return m;
}

// Unlit and opaque: a part that shines in its own colour without washing out to white.
inline std::shared_ptr<engine::Material> Bright(const char* name, const glm::vec4& color) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor("_Color", color);
    m->SetColor("_EmissionColor", color);
    m->SetUnlit(true);
    return m;
}

// A part that casts no shadow (glows, thin effects).
inline engine::GameObject* NoShadow(engine::GameObject* go) {
    if (auto* r = go->GetComponent<engine::MeshRenderer>()) r->castShadows = false;
    return go;
}

}  // namespace qs::model
