/*
 * Flies a pooled bullet in a straight line, tests it against walls and enemies, and settles what a
 * hit does. SetBullet starts a flight by clearing what the last one left behind, FixedUpdate moves
 * the bullet and looks for a collision, and HitEnemy deals the damage, launches split shots and
 * either ends the flight or lets it pierce on. DisableBullet closes the cycle by handing the
 * bullet back to the armory. Extras such as split shots, piercing or the big size must be set
 * after SetBullet, which resets them.
 */
#include "tank/BulletController.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/InGameManager.h"
#include "core/UserConfig.h"
#include "tank/Balance.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/ArmoryController.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"

namespace qs {

void BulletController::SetBullet(TankWeaponController* owner, float bulletDamage, int colorIndex) {
    gameObject().SetActive(true);
    isEnabled = true;
    weapon = owner;
    // The object is reused, so a speed changed during its last flight must not carry over.
    moveSpeed = launchSpeed;
    damage = bulletDamage;
    damageSource = DamageSource::MainGun();
    furryCount = 0;
    piercingCount = 0;
    isBigSizeBullet = false;
    const UserConfig& cfg = Balance();
    const glm::vec3 scale(cfg.bulletSize[0]);
    if (bulletObj) bulletObj->transform().SetLocalScale(scale);
    if (powerUpObj) powerUpObj->transform().SetLocalScale(scale);
    // The configured size is a full width, while the hit test measures from the centre and needs
    // half.
    bulletPhysicSize = cfg.bulletPhysicSize[0] * 0.5f;
    bulletColorIndex = colorIndex;
    // The index wraps around the three colours, so 4 would pick the colour at 1.
    const glm::vec4 color = normalBulletColor[static_cast<std::size_t>(colorIndex) % normalBulletColor.size()];
    if (bulletRenderer) {
        bulletRenderer->SetEnabled(true);
        bulletRenderer->material().SetColor("_Color", color);
        bulletRenderer->material().SetColor("_EmissionColor", color * 0.2f);
    }
    if (powerUpObj) powerUpObj->SetActive(colorIndex == 1);
    // Heading and start are read once here, so the object must be placed and turned before
    // SetBullet is called.
    direction = transform().forward();
    currentPosition = FlightPosition();
    ignoreEnemy = nullptr;
}

void BulletController::PrepareMaterial() {
    if (bulletRenderer) bulletRenderer->material();
}

void BulletController::OnCloned(const engine::CloneMap& map) {
    // Taken from the template's value at cloning, before a flight can change moveSpeed.
    launchSpeed = moveSpeed;
    // The copied pointers still refer to the template's parts; Remap turns them to the clone's
    // own.
    bulletObj = map.Remap(bulletObj);
    bulletRenderer = map.Remap(bulletRenderer);
    powerUpObj = map.Remap(powerUpObj);
}

void BulletController::SetBigSizeBullet() {
    isBigSizeBullet = true;
    const UserConfig& cfg = Balance();
    const glm::vec3 scale(cfg.bulletSize[1]);
    if (bulletObj) bulletObj->transform().SetLocalScale(scale);
    if (powerUpObj) powerUpObj->transform().SetLocalScale(scale);
    bulletPhysicSize = cfg.bulletPhysicSize[1] * 0.5f;
}

void BulletController::DisableBullet() {
    isEnabled = false;
    if (ArmoryController::Instance) ArmoryController::Instance->ReturnBullet(this);
    gameObject().SetActive(false);
}

glm::vec3 BulletController::FlightPosition() const {
    // Pooled bullets are root objects, so their local position is their world position (and
    // reading it costs no matrix work).
    const engine::Transform& t = transform();
    return t.parent() ? t.position() : t.localPosition();
}

void BulletController::FixedUpdate() {
    if (!isEnabled) return;
    // The bullet moves in the physics step that tests its hits, so a long frame (a slow
    // renderer, a sped-up run) cannot carry it through a cube between two tests.
    engine::Transform& t = transform();
    const glm::vec3 step = direction * (moveSpeed * world().time().fixedDeltaTime);
    if (t.parent())
        t.Translate(step);
    else
        t.SetLocalPosition(t.localPosition() + step);
    currentPosition = FlightPosition();

    const InGameManager* game = InGameManager::Instance;
    const float mapWidth = game ? game->MapWidth : 15.0f;
    const float mapHeight = game ? game->MapHeight : 12.0f;
    // A wall counts only when the bullet flies towards it, so one that starts beyond the edge
    // heading inwards survives. With a map width of 15 and a half size of 0.075, a bullet flying
    // along +x is removed once x passes 14.925.
    const bool wallZ = (direction.z > 0.0f && currentPosition.z + bulletPhysicSize > mapHeight) ||
                       (direction.z < 0.0f && currentPosition.z - bulletPhysicSize < -mapHeight);
    const bool wallX = (direction.x > 0.0f && currentPosition.x + bulletPhysicSize > mapWidth) ||
                       (direction.x < 0.0f && currentPosition.x - bulletPhysicSize < -mapWidth);
    if (wallZ || wallX) {
        if (FxManager::Instance) FxManager::Instance->PlayHitToWallFx(currentPosition);
        DisableBullet();
        return;
    }

    EnemyManager* enemies = EnemyManager::Instance;
    if (!enemies) return;
    // At most one hit per step, and the scan stops at it: a kill or split that reshapes the list
    // cannot make this scan skip or repeat an enemy.
    const float minX = currentPosition.x - bulletPhysicSize, maxX = currentPosition.x + bulletPhysicSize;
    const float minZ = currentPosition.z - bulletPhysicSize, maxZ = currentPosition.z + bulletPhysicSize;
    for (EnemyController* enemy : enemies->EnemyList()) {
        const glm::vec3& p = enemy->CurrentPosition();
        const float size = enemy->EnemySize();
        // Two squares overlap when the centres are closer than the sum of the half sizes on both x
        // and z; edges that just touch do not count. Height plays no part.
        if (maxX > p.x - size && minX < p.x + size && maxZ > p.z - size && minZ < p.z + size && enemy->IsEnabled &&
            enemy != ignoreEnemy) {
            HitEnemy(enemy);
            return;
        }
    }
}

void BulletController::HitEnemy(EnemyController* enemy) {
    const UserConfig& cfg = Balance();
    const TankController* tank = weapon ? weapon->tankController : TankController::Instance;
    bool critical = false;
    // The random draw happens only when the ability is selected; otherwise no hit is critical.
    if (tank && tank->IsAbilitySelected(UserConfig::AbilityType::Critical))
        critical = world().random().Value() < cfg.criticalPer;
    const float dealt = critical ? damage * cfg.criticalMultiply : damage;
    // Read before the hit: a kill returns the enemy to its pool.
    const glm::vec3 hitPos = currentPosition;
    const float enemySize = enemy->EnemySize();

    enemy->TakeDamage(dealt, damageSource, true, direction);
    if (EnemyManager::Instance) EnemyManager::Instance->PlayHitSfx();
    // Both counters drop before they are tested. A plain bullet goes from 0 to -1, so it neither
    // splits nor survives, while a piercingCount of 2 lets it hit three enemies in all.
    --furryCount;
    --piercingCount;

    if (furryCount >= 0 && weapon) {
        const glm::quat rot = transform().rotation();
        const glm::vec3 up(0.0f, 1.0f, 0.0f);
        for (float angle : {90.0f, -90.0f}) {
            const glm::quat turned = glm::angleAxis(glm::radians(angle), up) * rot;
            BulletController* child =
                weapon->CreateBullet(hitPos, turned, damage * (1.0f + cfg.furryDamagePer), bulletColorIndex);
            if (!child) continue;
            // Set after the launch because SetBullet resets these fields. The counts passed on are
            // already reduced, so a furryCount of 2 gives children with 1, which can split once
            // more.
            child->damageSource = damageSource;
            if (furryCount > 0) child->furryCount = furryCount;
            if (piercingCount > 0) child->piercingCount = piercingCount;
            if (isBigSizeBullet) child->SetBigSizeBullet();
            // The child starts at the hit point, still overlapping this enemy, and would otherwise
            // strike it again at once.
            child->ignoreEnemy = enemy;
        }
    }

    if (FxManager::Instance) {
        if (critical)
            FxManager::Instance->PlayCriticalFx(hitPos + glm::vec3(0.0f, 2.0f * enemySize, 0.0f));
        else
            FxManager::Instance->PlayHitFx(hitPos);
    }

    if (piercingCount < 0) {
        DisableBullet();
    } else {
        ignoreEnemy = enemy;
        // The change compounds with each enemy passed: 100 damage and a piercingDamagePer of -0.2
        // give 100, 80, then 64. Split shots made above used the value from before this change.
        damage += damage * cfg.piercingDamagePer;
    }
}

}  // namespace qs
