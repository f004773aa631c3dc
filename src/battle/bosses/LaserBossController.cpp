/*
 * Drives a boss with turning beams that warn, burn and fade. Update turns the anchor all the time,
 * during attacks as well, and counts down to the next attack, which runs as a routine. The look of
 * the beams and their damage zones change together through SetBeams. The routine can be cut short
 * at any of its waits, so both arrival and return stop it and then put the beams out themselves.
 */
#include "battle/bosses/LaserBossController.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/bosses/BossAttackColliderController.h"
#include "core/UserConfig.h"
#include "shell/MobileSocialPlatformManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace qs {

namespace {
// The two scales differ only in z: a burning beam is ten times as thick as its warning line.
const glm::vec3 kWarnScale{10.0f, 1.0f, 0.01f};
const glm::vec3 kBurnScale{10.0f, 1.0f, 0.1f};
constexpr float kPi = 3.14159265f;
}  // namespace

void LaserBossController::OnCloned(const engine::CloneMap& map) {
    EnemyController::OnCloned(map);
    laserAnchor = map.Remap(laserAnchor);
    for (auto& c : attackCollider) c = map.Remap(c);
    for (auto& t : laserTransform) t = map.Remap(t);
    laserAttackSfx = map.Remap(laserAttackSfx);
    laserSfx = map.Remap(laserSfx);
}

// A zero scale hides the beams without deactivating their objects. Null entries are skipped, so
// beams and zones may be partly filled.
void LaserBossController::SetBeams(const glm::vec3& scale, bool zonesOn) {
    for (engine::Transform* t : laserTransform)
        if (t) t->SetLocalScale(scale);
    for (BossAttackColliderController* zone : attackCollider)
        if (zone) zone->SetOnOffAttackCollider(zonesOn);
}

void LaserBossController::SetEnemyInfo(float splitPer, float stageMaxHpValue, float hpValue, int tierValue,
                                       const glm::vec3& startPos, const glm::vec3& dir, float speed, bool isSummonFx) {
    (void)tierValue;
    (void)dir;
    (void)isSummonFx;
    // Stopped before the beams are reset; a routine left over from the last fight would otherwise
    // light them again when its wait ends.
    StopAllRoutines();
    SetBeams(glm::vec3(0.0f), false);
    ArriveAsBoss(splitPer, stageMaxHpValue, hpValue, startPos, speed);
    direction = RandomDiagonal();
    const UserConfig* config = UserConfig::Instance();
    // Worked out anew on each arrival and copied into every zone; without a config the beams do no
    // damage.
    const float damage = config ? config->GetBossDamage(config->bossDmgMgnA) : 0.0f;
    for (BossAttackColliderController* zone : attackCollider)
        if (zone) zone->attackDamage = damage;
    // The first attack waits half the cool time. With attackCoolTime at 4 it comes after 2 s, and
    // later ones follow 9.5 s apart, start to start.
    currentAttackCoolTime = attackCoolTime * 0.5f;
    attacksStarted = 0;
}

void LaserBossController::AddHp(float value, bool isFlicking, const glm::vec3& attackDir) {
    if (!ApplyBossDamage(value)) return;
    if (isFlicking) HitFlicking();
    ReleaseCubesIfDue(attackDir, kReleaseStep, 3, UserConfig::cubeMaxTier);
    if (hp <= 0.0f) {
        Die(2.0f);
        MobileSocialPlatformManager::ReportBossDefeat(kDefeatAchievement);
    }
}

void LaserBossController::OnCollisionToTank(const glm::vec3& dir) {
    (void)dir;
    currentMoveSpeed = 0.0f;
    SetParalyze(kContactStun);
}

void LaserBossController::Update() {
    BossEnemyController::Update();
    if (!IsEnabled) return;
    const float dt = world().time().deltaTime;
    anchorYaw += kTurnRate * dt;
    // Subtracting keeps the remainder, so the turn stays smooth: 360.5 becomes 0.5. One step is
    // enough as long as a frame turns the anchor by less than 360 degrees.
    if (anchorYaw >= 360.0f) anchorYaw -= 360.0f;
    if (laserAnchor)
        laserAnchor->SetLocalRotation(glm::angleAxis(anchorYaw * kPi / 180.0f, glm::vec3(0.0f, 1.0f, 0.0f)));
    currentAttackCoolTime -= dt;
    if (currentAttackCoolTime < 0.0f) {
        Attack();
        // Counted from the start of the attack. Warning, burn and fade together must fit into this
        // time, or two routines would drive the same beams.
        currentAttackCoolTime = attackCoolTime + 5.5f;
    }
}

void LaserBossController::Attack() {
    ++attacksStarted;
    StartRoutine(AttackRoutine(), "LaserAttack");
}

// laserSfx sounds through all three phases, laserAttackSfx during the burn alone. The zones are on
// only between the first and second wait, so the warning and the fade do no harm.
engine::Routine LaserBossController::AttackRoutine() {
    if (laserSfx) laserSfx->Play();
    SetBeams(kWarnScale, false);
    co_await engine::WaitSeconds(kWarnTime);
    if (laserAttackSfx) laserAttackSfx->Play();
    SetBeams(kBurnScale, true);
    co_await engine::WaitSeconds(kBurnTime);
    if (laserAttackSfx) laserAttackSfx->Stop();
    SetBeams(kWarnScale, false);
    co_await engine::WaitSeconds(kFadeTime);
    SetBeams(glm::vec3(0.0f), false);
    if (laserSfx) laserSfx->Stop();
}

void LaserBossController::ReturnEnemy() {
    // Deactivating the object ends a running attack; the beams must not stay lit or harmful.
    StopAllRoutines();
    SetBeams(glm::vec3(0.0f), false);
    // The stopped routine no longer reaches its own Stop calls, so both sounds are ended here.
    if (laserAttackSfx) laserAttackSfx->Stop();
    if (laserSfx) laserSfx->Stop();
    BossEnemyController::ReturnEnemy();
}

}  // namespace qs
