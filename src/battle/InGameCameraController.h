#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class Transform;
}

namespace qs {

// Moves the camera object it sits on between the lobby, shop and battle views, and in battle
// follows the tank at 65 % of its distance from the centre with a smooth lag. Runs in the late
// update, after everything has moved. Scene-wide single instance.
class InGameCameraController : public engine::Behaviour {
public:
    enum class AngleState { Lobby = 0, InGame = 1, Shop = 2, SubTankSelectUI = 3 };

    static InGameCameraController* Instance;
    static constexpr float kFollowShare = 0.65f;  // of the target's offset from the centre
    static constexpr float kInGameRate = 5.0f;    // per second: share of the remaining way per frame time
    static constexpr float kMenuRate = 3.0f;

    engine::Transform* inGameAngleAnchor = nullptr;
    engine::Transform* lobbyAngleAnchor = nullptr;
    engine::Transform* shopAngleAnchor = nullptr;
    AngleState angleState = AngleState::Lobby;
    engine::Transform* target = nullptr;  // the followed tank

    // Jumps to the view of state (the InGame view includes the target's offset in full).
    void SetAngleState(AngleState state);
    void SetTarget(engine::Transform* newTarget) { target = newTarget; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void MoveTowards(const engine::Transform& anchor, const glm::vec3& offset, float factor);
};

}  // namespace qs
