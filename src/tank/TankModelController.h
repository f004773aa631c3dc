#pragma once

#include <array>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace qs {

// The look of the tank: turret aim, the six barrels, the hull material's colour and glow, barrel
// recoil and muzzle flashes. Aimers write turretDirection; the turret follows it after all updates.
class TankModelController : public engine::Behaviour {
public:
    static constexpr int kBarrelCount = 6;  // 0 main, 1/2 multi-shot, 3 back, 4 left, 5 right

    engine::Transform* turret = nullptr;
    std::array<engine::Transform*, kBarrelCount> barrel{};
    engine::Transform* mainBarrelVisual = nullptr;  // the visible main barrel, pushed back on recoil
    std::array<engine::MeshRenderer*, 4> baseRenderers{};  // materials that take colour and glow
    std::array<engine::GameObject*, 5> fireFx{};  // main, double, left, right, back muzzle flashes
    glm::vec3 turretDirection{0.0f, 0.0f, 1.0f};

    glm::vec4 color{1.0f};
    float emissionRatio = 0.0f;

    void SetColor(float r, float g, float b, float a);
    void SetEmissionRatio(float ratio);
    engine::Transform* GetBarrelTransform(int index) const;
    void SetHitBlink();
    // Muzzle flashes; the main one also kicks the barrel back.
    void PlayBarrelFireFx(bool isDouble);
    void PlaySideBarrelFireFx();
    void PlayBackBarrelFireFx();

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ApplyMaterial();
    float recoil = 0.0f;  // 0 … 1, decays each frame
    float hitBlinkTime = -1.0f;
    std::array<float, 5> fireFxTime{};
};

}  // namespace qs
