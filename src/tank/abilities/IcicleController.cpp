/*
 * Raises ice spikes under cubes and takes them away again. IcicleAbilityController chooses the
 * cubes and the set of spikes; each IcicleController then runs its own timeline in Update and its
 * own contact test in FixedUpdate. A spike's elapsed time, negative when parked, decides its
 * height and when it goes back. Parked spikes are moved far off rather than deactivated, so they
 * are ready for the next summon.
 */
#include "tank/abilities/IcicleController.h"

#include <algorithm>

#include "battle/EnemyManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"
#include "tank/abilities/AbilityDamage.h"

namespace qs {

namespace {

// Rises fast and then slows: 0.5 gives 0.75, and both ends stay at 0 and 1.
float EaseOutQuad(float t) { return t * (2.0f - t); }

}  // namespace

void IcicleController::OnCloned(const engine::CloneMap& map) {
    icicleTransform = map.Remap(icicleTransform);
    frozenDustFx = map.Remap(frozenDustFx);
}

void IcicleController::SetSpikeHeight(float y) {
    if (!icicleTransform) return;
    glm::vec3 p = icicleTransform->localPosition();
    p.y = y;
    icicleTransform->SetLocalPosition(p);
}

// The root goes to ground level whatever the cube's height, because the spike's own local y does
// the rising. Clearing the contacts lets this outing hit cubes that an earlier one hit.
void IcicleController::SummonIcicle(const glm::vec3& position) {
    gameObject().SetActive(true);
    transform().SetPosition(glm::vec3(position.x, 0.0f, position.z));
    colliderOn = true;
    contacts.Clear();
    elapsed = 0.0f;
    SetSpikeHeight(kLowY);
    ability::PlayFx(frozenDustFx);
}

void IcicleController::SetOffIcicle() {
    transform().SetPosition(ParkedPosition());
    SetSpikeHeight(kLowY);
    colliderOn = false;
    contacts.Clear();
    elapsed = -1.0f;
    ability::StopFx(frozenDustFx);
}

void IcicleController::Update() {
    if (!IsOut()) return;
    const float before = elapsed;
    elapsed += world().time().deltaTime;
    if (elapsed < kRise) {
        // Halfway through the rise, at 0.15 s, the eased value is 0.75 and the height is -4.65 +
        // 7.85 * 0.75, about 1.24.
        SetSpikeHeight(kLowY + (kHighY - kLowY) * EaseOutQuad(elapsed / kRise));
        return;
    }
    // True only on the first frame past the rise, so the exact top height is set and the dust
    // stopped once, even if a long frame jumps further ahead.
    if (before < kRise) {
        SetSpikeHeight(kHighY);
        ability::StopFx(frozenDustFx);
    }
    if (elapsed < kRise + kHold) return;
    if (elapsed < kRise + kHold + kSink) {
        SetSpikeHeight(kHighY + (kLowY - kHighY) * ((elapsed - kRise - kHold) / kSink));
        return;
    }
    SetOffIcicle();
}

void IcicleController::FixedUpdate() {
    if (!colliderOn) return;
    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return;
    const glm::vec3 here = transform().position();
    contacts.Step(
        *enemies, [&](const EnemyController& e) { return ability::CircleTouchesEnemy(here, kContactRadius, e); },
        [&](EnemyController& e) {
            const TankController* tank = TankController::Instance;
            const TankWeaponController* weapon = tank ? tank->TankWeapon() : nullptr;
            if (!weapon) return;
            // Damage is read from the gun at the moment of contact, not at the summon, so a change
            // while the spike is out counts.
            const float amount = weapon->Damage * weapon->GetAttackUpPercent() * Balance().icicleDamageMultiply;
            const glm::vec3 dir = ability::FlatUnitOrZero(e.CurrentPosition() - here);
            AbilityDamage::DealWithCritical(world(), e, amount, true, dir, source);
            if (e.IsEnabled) e.SetIcicleSlow();
        });
}

void IcicleAbilityController::OnCloned(const engine::CloneMap& map) {
    for (auto& i : icicle) i = map.Remap(i);
}

void IcicleAbilityController::Awake() { ClearAllIcicle(); }

void IcicleAbilityController::ClearAllIcicle() {
    for (IcicleController* i : icicle)
        if (i) i->SetOffIcicle();
}

void IcicleAbilityController::SummonIcicle() {
    // Switches sets before anything else, so even a summon that finds no cubes uses up a turn. The
    // first call goes from 0 to 3 and, with two cubes in the list, uses spikes 3 and 4.
    startIndex = startIndex == 3 ? 0 : 3;
    ability::PlayOnce(icicleSfx);
    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return;
    const auto& list = enemies->EnemyList();
    const int n = std::min<int>(3, static_cast<int>(list.size()));
    for (int i = 0; i < n; ++i) {
        IcicleController* spike = icicle[static_cast<std::size_t>(startIndex + i)];
        if (spike) spike->SummonIcicle(list[static_cast<std::size_t>(i)]->CurrentPosition());
    }
}

}  // namespace qs
