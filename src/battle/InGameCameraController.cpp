/*
 * Places the camera at one of three anchors and eases it there frame by frame. SetAngleState
 * stores the state and jumps at once; LateUpdate then calls MoveTowards for the current state,
 * closing a share of the remaining way. A missing anchor leaves the camera where it is.
 */
#include "battle/InGameCameraController.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/World.h"

namespace qs {

InGameCameraController* InGameCameraController::Instance = nullptr;

void InGameCameraController::Awake() { Instance = this; }

void InGameCameraController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InGameCameraController::SetAngleState(AngleState state) {
    angleState = state;
    const engine::Transform* anchor = nullptr;
    glm::vec3 offset(0.0f);
    switch (state) {
        case AngleState::InGame:
            anchor = inGameAngleAnchor;
            // The jump adds the whole offset while LateUpdate aims at 65 % of it: with the target
            // at x 10 the camera starts 10 from the anchor and eases back to 6.5.
            if (target) offset = target->position();
            break;
        case AngleState::Shop: anchor = shopAngleAnchor; break;
        case AngleState::Lobby:
        case AngleState::SubTankSelectUI: anchor = lobbyAngleAnchor; break;
    }
    if (!anchor) return;
    transform().SetPosition(anchor->position() + offset);
    transform().SetRotation(anchor->rotation());
}

void InGameCameraController::MoveTowards(const engine::Transform& anchor, const glm::vec3& offset, float factor) {
    // At 60 frames a second the battle rate gives 5 / 60, about 0.083 of the way; the clamp turns
    // the 1.5 of a 0.3 s frame into 1, which lands on the goal instead of overshooting it.
    const float t = std::clamp(factor, 0.0f, 1.0f);
    const glm::vec3 goal = anchor.position() + offset;
    const glm::vec3 from = transform().position();
    transform().SetPosition(from + (goal - from) * t);
    transform().SetRotation(glm::slerp(transform().rotation(), anchor.rotation(), t));
}

void InGameCameraController::LateUpdate() {
    const float dt = world().time().deltaTime;
    switch (angleState) {
        case AngleState::InGame:
            if (inGameAngleAnchor)
                MoveTowards(*inGameAngleAnchor, target ? target->position() * kFollowShare : glm::vec3(0.0f),
                            kInGameRate * dt);
            break;
        case AngleState::Lobby:
            if (lobbyAngleAnchor) MoveTowards(*lobbyAngleAnchor, glm::vec3(0.0f), kMenuRate * dt);
            break;
        case AngleState::Shop:
            if (shopAngleAnchor) MoveTowards(*shopAngleAnchor, glm::vec3(0.0f), kMenuRate * dt);
            break;
        case AngleState::SubTankSelectUI: break;
    }
}

}  // namespace qs
