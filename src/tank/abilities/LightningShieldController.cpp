/*
 * Keeps a ring of charges turning and spends one when it touches a cube. SetOnOffLightningShield
 * switches the whole shield, FixedUpdate finds the touches and starts a charge's recharge time,
 * and LateUpdate turns the ring and counts that time down. The two share isEnabled and
 * currentRegenTime: a charge is either ready and tested for contact, or spent and recharging.
 */
#include "tank/abilities/LightningShieldController.h"

#include <cmath>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "core/UserData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"
#include "tank/abilities/AbilityCommon.h"
#include "tank/abilities/AbilityMotion.h"

namespace qs {

void LightningShieldController::OnCloned(const engine::CloneMap& map) {
    shieldObj = map.Remap(shieldObj);
    for (auto& f : lightningFx) f = map.Remap(f);
    for (auto& f : explosionFx) f = map.Remap(f);
}

void LightningShieldController::Awake() {
    if (shieldObj) shieldObj->SetActive(false);
}

// The particles are started again on each showing, after the object is active. A missing effect
// object is tolerated.
void LightningShieldController::ShowCharge(int i, bool on) {
    engine::GameObject* fx = lightningFx[static_cast<std::size_t>(i)];
    if (!fx) return;
    fx->SetActive(on);
    if (on)
        if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// Switching on refills all the charges, even if the shield was already on. Switching off leaves
// their state alone, since isOn stops both update methods.
void LightningShieldController::SetOnOffLightningShield(bool on) {
    isOn = on;
    if (shieldObj) shieldObj->SetActive(on);
    if (!on) return;
    for (int i = 0; i < kChargeCount; ++i) {
        isEnabled[static_cast<std::size_t>(i)] = true;
        currentRegenTime[static_cast<std::size_t>(i)] = 0.0f;
        ShowCharge(i, true);
    }
}

void LightningShieldController::LateUpdate() {
    if (!isOn) return;
    const float dt = world().time().deltaTime;
    // The wrap keeps the angle small however long the shield runs: 350 plus 18 degrees becomes 8.
    angle = std::fmod(angle + kDegreesPerSecond * dt, 360.0f);
    if (shieldObj) shieldObj->transform().SetRotation(ability::Yaw(angle));
    const TankController* tank = TankController::Instance;
    const bool fighting = tank && tank->TankWeapon() && tank->TankWeapon()->IsFireEnabled;
    // The ring goes on turning outside a fight, but recharging waits until the gun may fire again.
    if (!fighting) return;
    for (int i = 0; i < kChargeCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (isEnabled[k]) continue;
        currentRegenTime[k] -= dt;
        if (currentRegenTime[k] < 0.0f) {
            isEnabled[k] = true;
            ShowCharge(i, true);
        }
    }
}

void LightningShieldController::FixedUpdate() {
    if (!isOn) return;
    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return;
    using Talent = UserConfig::TalentType;
    for (int i = 0; i < kChargeCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A charge without an effect object is passed over, because its hit position is read from
        // that object.
        if (!isEnabled[k] || !lightningFx[k]) continue;
        const glm::vec3 p = lightningFx[k]->transform().position();
        for (EnemyController* enemy : enemies->EnemyList()) {
            if (!enemy->IsEnabled || !ability::SquaresOverlap(p, size, enemy->CurrentPosition(), enemy->EnemySize()))
                continue;
            if (engine::ParticleSystem* fx = explosionFx[k]) {
                fx->transform().SetPosition(p);
                fx->Play();
            }
            ability::PlayOnce(explosionSfx);
            isEnabled[k] = false;
            ShowCharge(i, false);
            enemy->SetLightningShieldCC();
            // With a base of 5 s, a stat of 0.5 and talent level 3, the charge is back after 3.5 s
            // of fighting. A result of zero or less brings it back on the next LateUpdate in a
            // fight, once time has advanced.
            currentRegenTime[k] = Balance().lightningShieldRegenTime -
                                  Balance().GetTechnologyStat(Talent::ReinforceShield) *
                                      static_cast<float>(UserData::Instance().GetTalentLevel(Talent::ReinforceShield));
            // Each charge is spent on one cube only, the first in list order that it touches.
            break;
        }
    }
}

}  // namespace qs
