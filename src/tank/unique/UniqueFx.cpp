/*
 * Switches effect objects and trails on and off, accepting null so that callers need not check for
 * a missing effect.
 */
#include "tank/unique/UniqueFx.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace qs::fx {

void Play(engine::GameObject* fx) {
    if (!fx) return;
    fx->SetActive(true);
    if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) {
        ps->Clear();
        ps->Play();
    }
}

void PlayAt(engine::GameObject* fx, const glm::vec3& position) {
    if (!fx) return;
    // Moved before playing, so the new particles start at the new place.
    fx->transform().SetPosition(position);
    Play(fx);
}

void Stop(engine::GameObject* fx) {
    if (!fx) return;
    if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Stop();
    fx->SetActive(false);
}

// Reads the active flag, not the particles: a burst that has died out still counts until its
// object is deactivated.
bool IsPlaying(const engine::GameObject* fx) { return fx && fx->activeSelf(); }

void ShowTrail(engine::TrailRenderer* trail, bool on) {
    if (!trail) return;
    if (on) {
        trail->gameObject().SetActive(true);
        // Old points would otherwise draw a streak from the last flight's end to the new start.
        trail->Clear();
        trail->Show();
    } else {
        trail->Hide();
        trail->gameObject().SetActive(false);
    }
}

}  // namespace qs::fx
