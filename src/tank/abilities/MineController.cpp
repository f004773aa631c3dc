/*
 * Holds a dropped mine that goes off when a cube touches it or when its time runs out. SetMine
 * arms it, FixedUpdate ages it and looks for a touching cube, and Update only blinks the light.
 * Both endings go through Explode, which disables the mine and hands it back to the armory.
 */
#include "tank/abilities/MineController.h"

#include <cmath>

#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/ArmoryController.h"
#include "tank/Balance.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"
#include "tank/abilities/AbilityCommon.h"
#include "tank/abilities/AbilityDamage.h"

namespace qs {

void MineController::OnCloned(const engine::CloneMap& map) {
    model = map.Remap(model);
    blinkLight = map.Remap(blinkLight);
}

// The mine must already be in place, since its position is read here for the explosion. Damage is
// fixed now and is zero without a weapon.
void MineController::SetMine() {
    gameObject().SetActive(true);
    if (model) model->SetActive(true);
    const TankController* tank = TankController::Instance;
    const TankWeaponController* weapon = tank ? tank->TankWeapon() : nullptr;
    damage = weapon ? weapon->Damage * weapon->GetAttackUpPercent() * Balance().mineDamageMultiply : 0.0f;
    isEnabled = true;
    currentLifeTime = 0.0f;
    blinkClock = 0.0f;
    currentPosition = transform().position();
    ability::PlayOnce(landingSfx);
}

// Does not return the mine to the pool; Explode adds that step, so a direct caller has to see to
// it.
void MineController::SetDisableMine() {
    isEnabled = false;
    if (model) model->SetActive(false);
    if (FxManager::Instance) FxManager::Instance->PlayTNT_ExplosionFx(currentPosition + glm::vec3(0.0f, 0.1f, 0.0f));
    gameObject().SetActive(false);
}

void MineController::Explode() {
    SetDisableMine();
    if (ArmoryController::Instance) ArmoryController::Instance->ReturnTNT(this);
}

void MineController::Update() {
    if (!isEnabled || !blinkLight) return;
    // The light blinks faster as the mine ages.
    blinkClock += world().time().deltaTime * (2.0f + currentLifeTime * 0.6f);
    // Lit for the first half of each cycle. The rate is 2 blinks a second when new and 5 at an age
    // of 5 s; adding it up frame by frame keeps the rhythm from jumping as it grows.
    blinkLight->SetActive(std::fmod(blinkClock, 1.0f) < 0.5f);
}

void MineController::FixedUpdate() {
    if (!isEnabled) return;
    currentLifeTime += world().time().fixedDeltaTime;
    // Age is checked before contact, so a mine that expires in this step hurts no cube.
    if (currentLifeTime > lifeTime) {
        Explode();
        return;
    }
    currentPosition = transform().position();
    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return;
    for (EnemyController* enemy : enemies->EnemyList()) {
        if (!enemy->IsEnabled || !ability::SquaresOverlap(currentPosition, mineSize, enemy->CurrentPosition(), enemy->EnemySize()))
            continue;
        const glm::vec3 dir = ability::UnitOrZero(enemy->CurrentPosition() - currentPosition);
        AbilityDamage::DealWithCritical(world(), *enemy, damage, true, dir, UserConfig::AbilityType::Mine);
        if (FxManager::Instance) FxManager::Instance->PlayTNT_ExplosionFx(currentPosition + glm::vec3(0.0f, 0.1f, 0.0f));
        Explode();
        // Leaving at once limits the mine to one cube and avoids walking on through a list the hit
        // may have changed.
        return;
    }
}

}  // namespace qs
