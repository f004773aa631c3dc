#pragma once

#include <array>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace qs {

// The look of the tank: turret aim, the six barrels, the body materials' colour and glow, barrel
// recoil and muzzle flashes. Aimers write turretDirection; the turret follows it after all updates.
class TankModelController : public engine::Behaviour {
public:
    static constexpr int kBarrelCount = 6;  // 0 main, 1/2 multi-shot, 3 back, 4 left, 5 right
    enum FireFx { MainFx = 0, DoubleFx, LeftFx, RightFx, BackFx, FireFxCount };

    // One painted part: SetColor tints its own colour ("_Color" = paint × tint).
    struct Paint {
        std::shared_ptr<engine::Material> material;
        glm::vec4 paint{1.0f};
    };

    engine::Transform* turret = nullptr;
    std::array<engine::Transform*, kBarrelCount> barrel{};
    engine::Transform* mainBarrelVisual = nullptr;  // the visible main barrel, pushed back on recoil
    glm::vec3 mainBarrelRest{0.0f};                 // its local position at rest
    std::vector<Paint> paints;
    std::array<engine::GameObject*, FireFxCount> fireFx{};
    glm::vec3 turretDirection{0.0f, 0.0f, 1.0f};

    glm::vec4 color{1.0f};
    float emissionRatio = 0.0f;
    float recoil = 0.0f;  // 0 … 1 of the barrel's kick, decays each frame

    static constexpr float kRecoilDistance = 0.18f;  // units the barrel slides back
    static constexpr float kFireFxTime = 0.06f;      // s a muzzle flash stays

    void SetColor(float r, float g, float b, float a);
    void SetEmissionRatio(float ratio);
    engine::Transform* GetBarrelTransform(int index) const;
    // Glow 1 for 0.15 s of game time.
    void SetHitBlink();
    // Muzzle flashes; the main one also kicks the barrel back.
    void PlayBarrelFireFx(bool isDouble);
    void PlaySideBarrelFireFx();
    void PlayBackBarrelFireFx();

    void OnCloned(const engine::CloneMap& map) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ApplyMaterial();
    void ShowFx(FireFx fx);
    float hitBlinkTime = -1.0f;
    std::array<float, FireFxCount> fireFxTime{};
};

}  // namespace qs
