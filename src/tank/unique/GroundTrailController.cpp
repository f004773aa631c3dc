/*
 * Lays a trail of timed points behind its owner and tests enemies against them at intervals.
 * SetOnOff starts a fresh trail, Update ages the points, runs the check and adds a point, and the
 * derived class decides in Touch what a contact does.
 */
#include "tank/unique/GroundTrailController.h"

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/unique/UniqueFx.h"

namespace qs {

namespace {
// Points live 3 s and come every 0.1 s: about 31 at a time.
constexpr std::size_t kReservedPoints = 48;

void ShowTrail(engine::GameObject* trail, bool on) {
    if (!trail) return;
    if (auto* r = trail->GetComponent<engine::TrailRenderer>()) {
        if (on) {
            // Clearing first keeps the new trail from joining on to the old one.
            r->Clear();
            r->Show();
        } else {
            r->Hide();
        }
    }
    if (on) fx::Play(trail);
    else fx::Stop(trail);
}
}  // namespace

glm::vec3 GroundTrailController::GroundPoint() const {
    glm::vec3 p = transform().position();
    p.y = 0.0f;  // cubes stand on the ground plane
    return p;
}

void GroundTrailController::Awake() {
    collPos.reserve(kReservedPoints);
    ShowTrail(trailFx, false);
}

void GroundTrailController::SetOnOff(bool on) {
    isOn = on;
    ShowTrail(trailFx, on);
    if (!on) return;
    collPos.clear();
    // The first point's life comes from the derived class, while later points use kPointLife.
    collPos.push_back({GroundPoint(), 1.0f, FirstPointLife()});
    collCheckTime = 0.0f;
}

void GroundTrailController::Update() {
    const float dt = world().time().deltaTime;
    // Walking backwards lets a point be erased without skipping its neighbour.
    for (std::size_t i = collPos.size(); i-- > 0;) {
        CollInfo& p = collPos[i];
        if (p.lifeTime > 0.0f) p.lifeTime -= dt;
        if (p.lifeTime < 0.0f) collPos.erase(collPos.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (touchSfxCoolTime >= 0.0f) touchSfxCoolTime -= dt;
    if (collCheckTime >= 0.0f) collCheckTime -= dt;
    if (collCheckTime >= 0.0f) return;
    collCheckTime = kCheckInterval;
    if (EnemyManager* enemies = EnemyManager::Instance) {
        for (const CollInfo& p : collPos)
            for (EnemyController* enemy : EnemyListSnapshot(*enemies))
                if (enemy->IsEnabled && Touch(p, *enemy)) {
                    ++effectCount;
                    if (touchSfx && touchSfxCoolTime < 0.0f) {
                        touchSfx->Play();
                        // However many touches follow, the sound waits 0.3 s before it plays
                        // again.
                        touchSfxCoolTime = 0.3f;
                    }
                }
    }
    // Added after the loops, so the list does not grow while it is being walked, and this point is
    // first tested at the next check.
    collPos.push_back({GroundPoint(), 1.0f, kPointLife});
}

}  // namespace qs
