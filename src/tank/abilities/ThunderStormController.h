#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class LineRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace qs {

class EnemyController;

// The thunder storm (ability ThunderStorm): a bolt from the sky beside the camera onto the cube
// nearest the tank; after 0.15 s of travel it strikes (damage and an electric stun) and stays in
// view 0.2 s more. A single scene object of the armory.
class ThunderStormController : public engine::Behaviour {
public:
    static constexpr float kShowDelay = 0.01f;
    static constexpr float kTravel = 0.15f;
    static constexpr float kLinger = 0.2f;
    static constexpr float kMaxSquaredDistance = 10000.0f;

    engine::LineRenderer* lightningLineRenderer = nullptr;  // the bolt, drawn between the nodes
    engine::Transform* startNode = nullptr;
    engine::Transform* endNode = nullptr;
    engine::Transform* mainCamTransform = nullptr;  // found when it fires if not set
    engine::ParticleSystem* stormHitFx = nullptr;
    engine::AudioSource* thunderStormSfx = nullptr;

    EnemyController* target = nullptr;
    std::uint32_t targetSerial = 0;
    glm::vec3 travelFrom{0.0f};
    float elapsed = -1.0f;  // s since the strike began; < 0 when idle
    bool struck = false;

    void FireThunderStorm();
    // Ends a strike at once (battle end).
    void StopStorm();
    bool IsStriking() const { return elapsed >= 0.0f; }

    void OnCloned(const engine::CloneMap& map) override;
    void Start() override;
    void Update() override;

private:
    void ShowBolt(bool on);
    void UpdateLine();
    void Strike();
};

}  // namespace qs
