/*
 * Keeps the drone chasing a point that circles the tank and, on a cooldown, fires one volley
 * through the weapon's CreateBullet(). SetDrone() enables it and stores the weapon that later
 * supplies the fire permission, the attack bonus and the bullets. Shooting comes before movement
 * in Update(), so bullets start from the position reached in the previous frame. The orbit goes on
 * even when firing is not allowed.
 */
#include "tank/abilities/RadiationDroneController.h"

#include <algorithm>
#include <cmath>

#include "battle/DamageLedger.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/Balance.h"
#include "tank/BulletController.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"
#include "tank/abilities/AbilityCommon.h"
#include "tank/abilities/AbilityMotion.h"
#include "tank/abilities/DroneFactor.h"

namespace qs {

void RadiationDroneController::OnCloned(const engine::CloneMap& map) {
    for (auto& b : barrelTransform) b = map.Remap(b);
}

void RadiationDroneController::SetDrone(TankWeaponController* owner) {
    gameObject().SetActive(true);
    isEnabled = true;
    weapon = owner;
    damage = owner ? owner->Damage * Balance().radiationDroneDamageMultiply : 0.0f;
    currentAttackCoolTime = 0.0f;
    const TankController* tank = TankController::Instance;
    transform().SetPosition((tank ? tank->CurrentPosition : glm::vec3(0.0f)) + glm::vec3(0.0f, kHoverHeight, 0.0f));
}

void RadiationDroneController::SetDisableDrone() {
    isEnabled = false;
    gameObject().SetActive(false);
}

void RadiationDroneController::Update() {
    if (!isEnabled) return;
    const float dt = world().time().deltaTime;
    // Keeps running below zero while firing is not allowed, so the first permitted frame shoots at
    // once. Line-up with lost time is not attempted: the timer is set afresh, giving one volley
    // however far below zero it went.
    currentAttackCoolTime -= dt;
    if (currentAttackCoolTime < 0.0f && weapon && weapon->IsFireEnabled) {
        currentAttackCoolTime = attackCoolTime;
        if (weapon->attackSpeedUpPer > 0.0f) currentAttackCoolTime -= attackCoolTime * weapon->attackSpeedUpPer;
        const float shot = DroneFactor() * damage * weapon->GetAttackUpPercent();
        for (engine::Transform* barrel : barrelTransform) {
            // A missing barrel falls back to the drone's own facing. The barrel gives only the
            // direction; the bullet starts at the drone's position.
            engine::Transform& from = barrel ? *barrel : transform();
            // Bullets fly level at the height of the gun's: the drone hovers above them.
            glm::vec3 p = transform().position();
            p.y = kBulletHeight;
            const glm::vec3 dir = ability::FlatUnitOrZero(from.forward());
            // A barrel pointing straight up or down has no level direction, so it fires nothing.
            if (dir == glm::vec3(0.0f)) continue;
            // Measured from +Z towards +X, to match Yaw(): direction (1, 0, 0) gives 90 degrees.
            const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
            if (BulletController* b = weapon->CreateBullet(p, ability::Yaw(yaw), shot, kBulletColorIndex))
                b->damageSource = DamageSource::Ability(UserConfig::AbilityType::RadiationBulletDrone);
        }
        ability::PlayOnce(fireSfx);
    }
    // The orbit speed is negative and fmod keeps the sign, so a full turn is added first: 1 degree
    // at dt 0.02 becomes 1 - 3.6 + 360 = 357.4.
    targetPosAngle = std::fmod(targetPosAngle + kOrbitDegreesPerSecond * dt + 360.0f, 360.0f);
    const TankController* tank = TankController::Instance;
    targetPos = (tank ? tank->CurrentPosition : glm::vec3(0.0f)) + ability::Yaw(targetPosAngle) * glm::vec3(0.0f, 0.0f, kOrbitRadius);
    targetPos.y = kHoverHeight;
    engine::Transform& t = transform();
    ability::FaceLevel(t, targetPos);
    t.SetPosition(t.position() + (targetPos - t.position()) * std::clamp(3.0f * dt, 0.0f, 1.0f));
}

}  // namespace qs
