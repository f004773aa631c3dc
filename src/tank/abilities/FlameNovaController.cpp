/*
 * Runs a short burst in which flames fly outward while a contact ring widens with them.
 * FireFlameNova resets the state and starts the clock, Update derives flame positions, turn and
 * ring radius from that clock, and FixedUpdate hits the cubes inside the ring. A non-negative
 * burstElapsed is what marks a burst as running; StopNova, called at the end of the burst or from
 * outside, makes it negative and puts the visuals back.
 */
#include "tank/abilities/FlameNovaController.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"
#include "tank/abilities/AbilityDamage.h"
#include "tank/abilities/AbilityMotion.h"

namespace qs {

void FlameNovaController::OnCloned(const engine::CloneMap& map) {
    flameNovaFx = map.Remap(flameNovaFx);
    colliderNode = map.Remap(colliderNode);
    for (auto& f : flameList) f = map.Remap(f);
}

// A burst may already have been fired before Start runs; the check leaves its flames where they
// are.
void FlameNovaController::Start() {
    if (colliderNode) colliderNode->SetActive(false);
    if (!IsBursting()) PlaceFlames(0.0f);
}

// Spaces the flames 36 degrees apart, a full circle for ten, so the angle must change along with
// kFlameCount. t runs from 0 at the centre to 1 at kReach.
void FlameNovaController::PlaceFlames(float t) {
    for (int i = 0; i < kFlameCount; ++i) {
        engine::GameObject* flame = flameList[static_cast<std::size_t>(i)];
        if (!flame) continue;
        const glm::vec3 out = ability::Yaw(36.0f * static_cast<float>(i)) * glm::vec3(0.0f, 0.0f, 1.0f);
        flame->transform().SetLocalPosition(out * (kReach * t));
    }
}

// The damage is fixed for the whole burst and is zero without a tank or weapon. Clearing the
// contacts lets a new burst hit cubes that the previous one already hit.
void FlameNovaController::FireFlameNova(const glm::vec3& position) {
    gameObject().SetActive(true);
    transform().SetPosition(position);
    const TankController* tank = TankController::Instance;
    const TankWeaponController* weapon = tank ? tank->TankWeapon() : nullptr;
    damage = weapon ? weapon->Damage * weapon->GetAttackUpPercent() * Balance().fireStormDamageMultiply : 0.0f;
    ability::PlayOnce(fireStormSfx);
    burstElapsed = 0.0f;
    ringRadius = 1.0f;
    contacts.Clear();
    PlaceFlames(0.0f);
    for (engine::GameObject* flame : flameList) {
        if (!flame) continue;
        if (auto* ps = flame->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    if (colliderNode) {
        colliderNode->SetActive(true);
        colliderNode->transform().SetLocalScale(glm::vec3(1.0f, 1.0f, 1.0f));
    }
}

void FlameNovaController::StopNova() {
    burstElapsed = -1.0f;
    contacts.Clear();
    PlaceFlames(0.0f);
    transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (engine::GameObject* flame : flameList) {
        if (!flame) continue;
        if (auto* ps = flame->GetComponent<engine::ParticleSystem>()) ps->Stop();
    }
    if (colliderNode) {
        colliderNode->transform().SetLocalScale(glm::vec3(1.0f));
        colliderNode->SetActive(false);
    }
}

void FlameNovaController::Update() {
    if (!IsBursting()) return;
    burstElapsed += world().time().deltaTime;
    const float t = std::clamp(burstElapsed / kBurstDuration, 0.0f, 1.0f);
    PlaceFlames(t);
    // The squared t makes the turn start slowly and speed up. At 0.25 s t is 0.5: the flames are
    // 3.75 units out, the turn is 30 degrees and the ring radius is 4.25.
    transform().SetLocalRotation(ability::Yaw(kTurnDegrees * t * t));
    ringRadius = 1.0f + (kReach - 1.0f) * t;
    // Only the visual is scaled here; the contact test reads ringRadius, so hits work without the
    // node.
    if (colliderNode) colliderNode->transform().SetLocalScale(glm::vec3(ringRadius, 1.0f, ringRadius));
    if (burstElapsed >= kBurstDuration) StopNova();
}

void FlameNovaController::FixedUpdate() {
    if (!IsBursting()) return;
    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return;
    const glm::vec3 centre = transform().position();
    // The hit direction runs from the tank rather than from the nova, which may have been fired
    // elsewhere; the nova's centre is used only when there is no tank.
    contacts.Step(
        *enemies, [&](const EnemyController& e) { return ability::CircleTouchesEnemy(centre, ringRadius, e); },
        [&](EnemyController& e) {
            const TankController* tank = TankController::Instance;
            const glm::vec3 from = tank ? tank->CurrentPosition : centre;
            const glm::vec3 dir = ability::UnitOrZero(e.CurrentPosition() - from);
            AbilityDamage::DealWithCritical(world(), e, damage, true, dir, source);
            // A cube the hit destroyed has left the battle; only a survivor burns.
            if (e.IsEnabled) e.SetBurning(UserConfig::AbilityType::FlameNova);
        });
}

}  // namespace qs
