/*
 * Picks the next shell and barrel for the bombardment and schedules the cannon salvo. Attack
 * refuses to fire until coolTime is down to zero, while StartSalvo only fills the timers that
 * UpdateSalvo later runs down.
 */
#include "tank/unique/BattleShipArmament.h"

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"
#include "tank/unique/BattleShipCannonBallController.h"
#include "tank/unique/BattleShipLaserBulletController.h"
#include "tank/unique/UniqueFx.h"

namespace qs {

void BattleShipArmament::MarkShellSounds() {
    for (int i = 0; i < kLaserBulletCount; ++i)
        if (BattleShipLaserBulletController* shell = laserBullet[static_cast<std::size_t>(i)]) shell->isSfxPlay = i % 2 == 0;
}

bool BattleShipArmament::Attack(EnemyController& enemy, const glm::vec3& tankPosition, float damage, float coolDown) {
    if (coolTime > 0.0f || laserBarrel.empty()) return false;
    coolTime = coolDown;
    BattleShipLaserBulletController* shell = laserBullet[static_cast<std::size_t>(currentBulletIndex)];
    // Shells are reused in a ring, index 29 being followed by 0.
    currentBulletIndex = (currentBulletIndex + 1) % kLaserBulletCount;
    const auto barrel = static_cast<std::size_t>(currentBarrelIndex);
    engine::Transform* from = laserBarrel[barrel];
    // The distance is taken from the tank, not from the barrel: 7 units give a flight of 0.35 s.
    const float flight = glm::distance(tankPosition, enemy.CurrentPosition()) / kShellSpeed;
    if (shell && from) shell->Fire(damage, from->position(), &enemy, flight);
    if (barrel < fireFx.size()) fx::Play(fireFx[barrel]);
    currentBarrelIndex = (currentBarrelIndex + 1) % static_cast<int>(laserBarrel.size());
    ++bombardCount;
    return true;
}

void BattleShipArmament::StartSalvo() {
    // The delays become 0, 0.3 and 0.6 s. Zero still counts as pending, so the first ball leaves
    // on the next update that advances time.
    for (int k = 0; k < kCannonBallCount; ++k) salvoDelay[static_cast<std::size_t>(k)] = kSalvoInterval * static_cast<float>(k);
    ++salvoCount;
}

void BattleShipArmament::Reset() {
    salvoDelay.fill(-1.0f);
    for (BattleShipLaserBulletController* shell : laserBullet)
        if (shell) shell->SetDisabled();
    for (BattleShipCannonBallController* ball : cannonBall)
        if (ball) ball->SetDisabled();
}

}  // namespace qs
