#pragma once

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class TrailRenderer;
}  // namespace engine

namespace qs::fx {

// Effect objects of the unique shots: an object shown while it plays, whose particle systems
// (on it and its children) restart on Play.
void Play(engine::GameObject* fx);
// Moves the effect to a world position first (it may ride on a parked object).
void PlayAt(engine::GameObject* fx, const glm::vec3& position);
// Hidden, particles cleared.
void Stop(engine::GameObject* fx);
bool IsPlaying(const engine::GameObject* fx);
// A trail shown from here on (cleared first) or hidden; a hidden trail's object is inactive, so it
// takes no part in the frames.
void ShowTrail(engine::TrailRenderer* trail, bool on);

}  // namespace qs::fx
