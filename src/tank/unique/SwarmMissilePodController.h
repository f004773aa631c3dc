#pragma once

#include <array>

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

namespace qs {

class SwarmMissileController;

// The missile pod of the MammothMk2 (and its sub tank): counts the gun's shots and every
// `requiredAttackCount` of them raises the pod and launches a salvo of 12 homing missiles in
// four volleys, then lowers it. The salvo runs on a timer, so it allocates nothing and stops
// with the battle (StopSalvo).
class SwarmMissilePodController : public engine::Behaviour {
public:
    static constexpr int kMissileCount = 12;
    static constexpr float kRaiseTime = 0.4f;  // s the pod takes to rise (and to sink)
    static constexpr float kRaisedHeight = 0.22f;

    engine::Transform* missilePodAnchor = nullptr;  // the pod's body, raised for a salvo
    std::array<engine::Transform*, kMissileCount> pod{};  // launch points
    std::array<SwarmMissileController*, kMissileCount> swarmMissile{};
    int requiredAttackCount = 0;
    int currentAttackCount = 0;
    engine::AudioSource* missileShotSfx = nullptr;
    float damage = 0.0f;
    int salvoCount = 0;  // salvos started, for tests

    // One shot of the gun: stores the damage and counts; launches a salvo when due.
    void OnFireWeapon(float damage);
    void ResetCurrentAttackCount() { currentAttackCount = requiredAttackCount; }
    void SetCurrentAttackCount(int count) { currentAttackCount = count; }
    bool IsSalvoRunning() const { return salvoTime >= 0.0f; }
    // Battle end: the salvo stops, missiles in flight vanish, the pod sinks at once.
    void StopSalvo();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Launch(int index);
    void SetPodHeight(float raised01);
    float salvoTime = -1.0f;  // s into the running salvo; < 0 when none
    int nextVolley = 0;
};

}  // namespace qs
