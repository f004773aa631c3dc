/*
 * Holds the gun cycle shared by the sub tanks. Update counts the cooldown down and calls Attack,
 * which picks a target, reports the shot through OnFire and starts the aim; UpdateAim then swings
 * the turret and releases the volley when the swing ends. The helpers for damage, ability grants
 * and shot counting serve the subclasses, which must call the base Update to keep this cycle
 * running if they override it.
 */
#include "tank/subtanks/SubTankWeaponController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/ArmoryController.h"
#include "tank/Balance.h"
#include "tank/BulletController.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"
#include "tank/unique/ShotDamage.h"

namespace qs {

float SubTankWeaponController::MainDamage() {
    const TankWeaponController* weapon = shot::MainWeapon();
    // Damage is taken from the main gun, and is 0 while there is none.
    return weapon ? weapon->Damage : 0.0f;
}

void SubTankWeaponController::GrantAbility(UserConfig::AbilityType type) {
    if (TankController::Instance) TankController::Instance->AddAbility(type);
}

bool SubTankWeaponController::CountShot(int& counter, int required) {
    // With required at 3 and a full counter, the shots leave 2, 1 and 0; the third returns true
    // and refills the counter. A counter that starts at 0 succeeds on the first shot.
    counter -= 1;
    if (counter > 0) return false;
    counter = required;
    return true;
}

EnemyController* SubTankWeaponController::NearestEnemy(const glm::vec3& point) {
    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return nullptr;
    EnemyController* best = nullptr;
    float bestSq = 0.0f;
    for (EnemyController* enemy : enemies->EnemyList()) {
        const glm::vec3 d = enemy->CurrentPosition() - point;
        const float sq = glm::dot(d, d);
        // The strict comparison keeps the earlier enemy in the list when two are equally near.
        if (!best || sq < bestSq) {
            best = enemy;
            bestSq = sq;
        }
    }
    return best;
}

void SubTankWeaponController::ResetWeapon() {
    // A negative progress means that no aim is running.
    aimProgress = -1.0f;
    aimTarget = nullptr;
    currentAttackCoolTime = 0.0f;
}

void SubTankWeaponController::Update() {
    const float dt = world().time().deltaTime;
    UpdateAim(dt);
    // A negative cooldown holds fire, while 0, as ResetWeapon leaves it, lets the next Update with
    // a positive time step attack at once.
    if (!shot::FiringEnabled() || currentAttackCoolTime < 0.0f) return;
    currentAttackCoolTime -= dt;
    if (currentAttackCoolTime >= 0.0f) return;
    // The factor would be 1 − attackSpeed with isAttackSpeedUp, which stops the fire for an
    // attack speed of 1 or more; the flag stays off.
    currentAttackCoolTime = Balance().attackSpeed * 1.0f;
    Attack();
}

void SubTankWeaponController::Attack() {
    const TankController* tank = TankController::Instance;
    // The target is the enemy nearest to the main tank, so the sub tank defends it and not itself.
    EnemyController* target = NearestEnemy(tank ? tank->CurrentPosition : transform().position());
    // The cooldown has already restarted, so finding no enemy costs a full interval but does not
    // count as a shot.
    if (!target) return;
    ++attackCount;
    // Special weapons go off here, before the turret has begun to turn to the new target.
    OnFire();
    aimTarget = target;
    // The serial lets UpdateAim tell whether the object still stands for the same enemy.
    aimSerial = target->listSerial;
    aimPoint = target->CurrentPosition();
    aimStart = turret ? shot::Flat(turret->forward()) : glm::vec3(0.0f, 0.0f, 1.0f);
    aimProgress = 0.0f;
}

void SubTankWeaponController::UpdateAim(float dt) {
    if (aimProgress < 0.0f) return;
    // Follow the target while it lives; a target gone keeps the point it was last seen at.
    if (aimTarget && aimTarget->IsEnabled && aimTarget->listSerial == aimSerial) aimPoint = aimTarget->CurrentPosition();
    const glm::vec3 from = turret ? turret->position() : transform().position();
    const glm::vec3 toTarget = shot::Flat(aimPoint - from);
    // At 5 per second the swing takes 0.2 s.
    aimProgress += 5.0f * dt;
    if (aimProgress < 1.0f) {
        const glm::vec3 dir = shot::Flat(aimStart + (toTarget - aimStart) * aimProgress);
        // Opposite directions cancel out halfway, as (0, 0, 1) and (0, 0, -1) do at 0.5; the
        // turret then keeps its rotation for that frame.
        if (turret && dir != glm::vec3(0.0f)) turret->SetRotation(shot::LookRotation(dir));
        return;
    }
    if (turret && toTarget != glm::vec3(0.0f)) turret->SetRotation(shot::LookRotation(toTarget));
    aimProgress = -1.0f;
    aimTarget = nullptr;
    FireVolley();
}

void SubTankWeaponController::FireVolley() {
    ArmoryController* armory = ArmoryController::Instance;
    if (!armory) return;
    ++volleyCount;
    const float damage = MainDamage();
    for (engine::Transform* b : barrel) {
        if (!b) continue;
        // A muzzle that gets no bullet is skipped, and the others still fire.
        BulletController* bullet = armory->RentBullet();
        if (!bullet) continue;
        engine::GameObject& go = bullet->gameObject();
        go.SetActive(false);
        go.transform().SetPosition(b->position());
        go.transform().SetRotation(b->rotation());
        bullet->SetBullet(nullptr, damage, 0);
        bullet->damageSource = Source();
    }
}

}  // namespace qs
