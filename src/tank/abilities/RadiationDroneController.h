#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace qs {

class TankWeaponController;

// The radiation drone (ability RadiationBulletDrone): circles the tank the other way round and
// fires a main-gun bullet (colour 2) from each of its barrels every half second while a wave is
// fought. A single scene object of the armory.
class RadiationDroneController : public engine::Behaviour {
public:
    static constexpr float kOrbitRadius = 2.5f;
    static constexpr float kOrbitDegreesPerSecond = -180.0f;
    static constexpr float kHoverHeight = 1.3f;
    static constexpr int kBarrelCount = 4;
    static constexpr int kBulletColorIndex = 2;
    static constexpr float kBulletHeight = 0.6f;

    TankWeaponController* weapon = nullptr;
    std::array<engine::Transform*, kBarrelCount> barrelTransform{};
    glm::vec3 targetPos{0.0f};
    float targetPosAngle = 0.0f;
    float damage = 0.0f;
    float attackCoolTime = 0.5f;
    float currentAttackCoolTime = 0.0f;
    bool isEnabled = false;
    engine::AudioSource* fireSfx = nullptr;

    void SetDrone(TankWeaponController* owner);
    void SetDisableDrone();

    void OnCloned(const engine::CloneMap& map) override;
    void Update() override;
};

}  // namespace qs
