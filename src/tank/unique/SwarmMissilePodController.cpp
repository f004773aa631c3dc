/*
 * Turns counted gun shots into timed missile salvos. OnFireWeapon counts down and starts the
 * clock; Update moves the pod from that clock and launches the volleys that are due. A negative
 * salvoTime means no salvo, and nextVolley marks how far the table has been worked through.
 */
#include "tank/unique/SwarmMissilePodController.h"

#include <algorithm>

#include "core/UserConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/unique/SwarmMissileController.h"

namespace qs {

namespace {

// The four volleys of a salvo: when (s after the salvo starts) and which launch points.
struct Volley {
    float time;
    std::array<int, 4> missiles;
    int count;
};
// Times must ascend, since Update stops at the first volley not yet due. Each index from 0 to 11
// appears once, so a salvo uses each missile once; count hides the padding zeros.
constexpr std::array<Volley, 4> kVolleys{{
    {0.4f, {0, 6, 0, 0}, 2},
    {0.6f, {1, 2, 7, 8}, 4},
    {0.8f, {3, 9, 0, 0}, 2},
    {1.0f, {4, 5, 10, 11}, 4},
}};
constexpr float kLowerAt = 1.3f;  // the pod sinks after the last volley

}  // namespace

void SwarmMissilePodController::Awake() { requiredAttackCount = Balance().swarmMissileRequiredAttackCount; }

void SwarmMissilePodController::Start() { requiredAttackCount = Balance().swarmMissileRequiredAttackCount; }

// With the counter set to 5, the fifth shot brings it to 0 and starts a salvo; from its initial 0
// the first shot does. The damage is stored on each shot, so volleys still to come use the newest
// value.
void SwarmMissilePodController::OnFireWeapon(float dmg) {
    damage = dmg;
    currentAttackCount -= 1;
    if (currentAttackCount > 0) return;
    currentAttackCount = requiredAttackCount;
    salvoTime = 0.0f;
    nextVolley = 0;
    ++salvoCount;
}

void SwarmMissilePodController::Launch(int index) {
    SwarmMissileController* missile = swarmMissile[static_cast<std::size_t>(index)];
    engine::Transform* point = pod[static_cast<std::size_t>(index)];
    if (missile && point) missile->SetTarget(point->position(), damage);
}

void SwarmMissilePodController::SetPodHeight(float raised01) {
    if (!missilePodAnchor) return;
    glm::vec3 p = missilePodAnchor->localPosition();
    p.y = kRaisedHeight * std::clamp(raised01, 0.0f, 1.0f);
    missilePodAnchor->SetLocalPosition(p);
}

void SwarmMissilePodController::Update() {
    if (salvoTime < 0.0f) return;
    salvoTime += world().time().deltaTime;
    // Rise over the first 0.4 s, stay up for the volleys, sink after the last.
    if (salvoTime < kLowerAt) SetPodHeight(salvoTime / kRaiseTime);
    else SetPodHeight(1.0f - (salvoTime - kLowerAt) / kRaiseTime);
    // A loop rather than a single test, so a long frame catches up: going from 0.3 s to 0.9 s
    // launches the first three volleys.
    while (nextVolley < static_cast<int>(kVolleys.size()) &&
           salvoTime >= kVolleys[static_cast<std::size_t>(nextVolley)].time) {
        const Volley& v = kVolleys[static_cast<std::size_t>(nextVolley)];
        for (int i = 0; i < v.count; ++i) Launch(v.missiles[static_cast<std::size_t>(i)]);
        if (missileShotSfx) missileShotSfx->Play();
        ++nextVolley;
    }
    // The salvo ends at 1.3 + 0.4 = 1.7 s, and the explicit 0 removes any height left over from
    // the last frame.
    if (salvoTime >= kLowerAt + kRaiseTime) {
        salvoTime = -1.0f;
        SetPodHeight(0.0f);
    }
}

void SwarmMissilePodController::StopSalvo() {
    salvoTime = -1.0f;
    nextVolley = 0;
    SetPodHeight(0.0f);
    for (SwarmMissileController* m : swarmMissile)
        if (m) m->SetDisabled();
}

}  // namespace qs
