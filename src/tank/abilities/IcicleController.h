#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"
#include "tank/abilities/AbilityCommon.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace qs {

// One ice spike: bursts up under a cube (0.3 s), holds (0.7 s), sinks (0.1 s) and is parked out
// of sight; any cube it touches while out takes the icicle damage and is frozen.
class IcicleController : public engine::Behaviour {
public:
    static constexpr float kLowY = -4.65f;
    static constexpr float kHighY = 3.2f;
    static constexpr float kRise = 0.3f, kHold = 0.7f, kSink = 0.1f;
    static constexpr float kContactRadius = 0.8f;
    static glm::vec3 ParkedPosition() { return {200.0f, -100.0f, 0.0f}; }

    engine::Transform* icicleTransform = nullptr;  // the spike
    engine::ParticleSystem* frozenDustFx = nullptr;
    bool colliderOn = false;
    float elapsed = -1.0f;  // s since the summon; < 0 when parked
    // The ability the damage is counted under (Icicle; the Frost tank's set may say otherwise).
    UserConfig::AbilityType source = UserConfig::AbilityType::Icicle;

    void SummonIcicle(const glm::vec3& position);
    void SetOffIcicle();
    bool IsOut() const { return elapsed >= 0.0f; }

    void OnCloned(const engine::CloneMap& map) override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SetSpikeHeight(float y);
    ability::EnemyContacts contacts;
};

// The icicle ability (common ability Icicle and the Frost tank): spikes under the first three
// cubes of the list, from two alternating sets of three so a new summon never cuts short the
// previous one.
class IcicleAbilityController : public engine::Behaviour {
public:
    static constexpr int kIcicleCount = 6;

    std::array<IcicleController*, kIcicleCount> icicle{};
    engine::AudioSource* icicleSfx = nullptr;
    int startIndex = 0;  // 0 or 3: the set the last summon used

    void SummonIcicle();
    void ClearAllIcicle();

    void OnCloned(const engine::CloneMap& map) override;
    void Awake() override;
};

}  // namespace qs
