/*
 * Keeps pools of ready-made bullets, mines, turrets and bouncing shurikens, so that firing reuses
 * objects instead of cloning new ones. Start fills the pools from templates; the Rent methods move
 * an object from a reserve to an in-use list and the Return methods move it back. Neither step
 * here switches the object on or off: a bullet does that itself in SetBullet and DisableBullet.
 * Bullets find their way home through the static Instance, so Awake must have run before one is
 * returned.
 */
#include "tank/ArmoryController.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/audio/AudioSource.h"
#include "tank/BulletController.h"
#include "tank/abilities/BouncingShurikenController.h"
#include "tank/abilities/GuardianTurretController.h"
#include "tank/abilities/MineController.h"

namespace qs {

ArmoryController* ArmoryController::Instance = nullptr;

void ArmoryController::Awake() { Instance = this; }

void ArmoryController::Start() {
    WarmBullets(kWarmBulletCount);
    // A pool that already holds objects is left as it is; only an empty one is filled.
    if (mines.Size() == 0)
        for (int i = 0; i < kWarmMineCount; ++i)
            if (MineController* m = MakeFrom<MineController>(mineTemplate)) mines.Add(m);
    if (turrets.Size() == 0)
        for (int i = 0; i < kTurretCount; ++i)
            if (auto* t = MakeFrom<GuardianTurretController>(guardianTurretTemplate)) turrets.Add(t);
    if (bouncingShurikens.Size() == 0)
        for (int i = 0; i < kBouncingShurikenCount; ++i)
            if (auto* b = MakeFrom<BouncingShurikenController>(bouncingShurikenTemplate)) bouncingShurikens.Add(b);
}

// Clones a template as an inactive root object parked at x = 100. The result is null when there is
// no template or the clone has no T, and callers must then leave it out of the pool.
template <class T>
T* ArmoryController::MakeFrom(engine::GameObject* templ) {
    if (!templ) return nullptr;
    engine::GameObject* copy = world().Instantiate(*templ, glm::vec3(100.0f, 0.0f, 0.0f),
                                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
    copy->SetActive(false);
    return copy->GetComponent<T>();
}

MineController* ArmoryController::RentTNT() {
    MineController* mine = mines.Rent();
    if (mine) return mine;
    // The mine pool grows: a battle with a fast gun may keep more than the warm count armed.
    mine = MakeFrom<MineController>(mineTemplate);
    if (!mine) return nullptr;
    // Add puts the new mine in the reserve, which was empty, so the Rent that follows hands out
    // this same mine and records it as in use.
    mines.Add(mine);
    return mines.Rent();
}

void ArmoryController::ReturnTNT(MineController* mine) { mines.Return(mine); }

GuardianTurretController* ArmoryController::RentGuardianTurret() { return turrets.Rent(); }

void ArmoryController::ReturnGuardianTurret(GuardianTurretController* turret) { turrets.Return(turret); }

BouncingShurikenController* ArmoryController::RentBouncingShuriken() {
    BouncingShurikenController* s = bouncingShurikens.Rent();
    if (!s) engine::LogInfo("No Shuriken");
    return s;
}

void ArmoryController::ReturnBouncingShuriken(BouncingShurikenController* shuriken) {
    bouncingShurikens.Return(shuriken);
}

void ArmoryController::ResetGuardianTurret() {
    for (std::size_t i = turrets.inUse.size(); i-- > 0;) {
        // Switching a turret off can shorten the in-use list during the walk, so the index is
        // checked against the current size before each access.
        if (i < turrets.inUse.size()) turrets.inUse[i]->SetDisableTurret();
    }
}

void ArmoryController::ResetTNT() {
    for (std::size_t i = mines.inUse.size(); i-- > 0;) {
        if (i >= mines.inUse.size()) continue;
        MineController* mine = mines.inUse[i];
        mine->SetDisableMine();
        // Harmless if disabling the mine already returned it: Return ignores an object that is not
        // in use.
        ReturnTNT(mine);
    }
}

void ArmoryController::ResetBouncingShuriken() {
    for (std::size_t i = bouncingShurikens.inUse.size(); i-- > 0;) {
        if (i < bouncingShurikens.inUse.size()) bouncingShurikens.inUse[i]->SetDisableBullet();
    }
}

void ArmoryController::PlayGuardianTurretFireSfx() {
    // Ready only below zero. With frames of 0.02 s the wait runs 0.05, 0.03, 0.01, -0.01, so a new
    // shot can sound after the third Update.
    if (guardianTurretFireCoolTime >= 0.0f) return;
    if (guardianTurretFireSfx && guardianTurretFireSfx->clip)
        guardianTurretFireSfx->PlayOneShot(guardianTurretFireSfx->clip);
    guardianTurretFireCoolTime = kTurretSfxInterval;
}

void ArmoryController::Update() {
    if (guardianTurretFireCoolTime >= 0.0f) guardianTurretFireCoolTime -= world().time().deltaTime;
}

void ArmoryController::OnDestroy() {
    // A newer armory may have taken over Instance; its pointer must survive the end of this one.
    if (Instance == this) Instance = nullptr;
}

BulletController* ArmoryController::MakeBullet() {
    if (!bulletTemplate) {
        engine::LogError("ArmoryController: no bullet template");
        return nullptr;
    }
    // Bullets are root objects: a bullet moves every frame, and under a parent each move would
    // pay for the parent's inverse transform. The armory still owns them through its lists.
    engine::GameObject* copy = world().Instantiate(*bulletTemplate, glm::vec3(100.0f, 0.0f, 0.0f),
                                                   glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
    copy->SetActive(false);
    BulletController* bullet = copy->GetComponent<BulletController>();
    if (bullet) {
        bullet->PrepareMaterial();
        ++bulletsMade;
    }
    return bullet;
}

void ArmoryController::WarmBullets(int count) {
    // Room for every bullet that will exist, so renting and returning never reallocate.
    const std::size_t total = bulletList.size() + reserveBulletList.size();
    if (total >= static_cast<std::size_t>(count)) return;
    bulletList.reserve(static_cast<std::size_t>(count));
    reserveBulletList.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = total; i < static_cast<std::size_t>(count); ++i) {
        if (BulletController* b = MakeBullet()) reserveBulletList.push_back(b);
    }
}

BulletController* ArmoryController::RentBullet() {
    BulletController* bullet = nullptr;
    if (reserveHead < reserveBulletList.size()) {
        // Moving the head avoids shifting the queue on each shot. Once the last entry is taken the
        // list is cleared, which keeps its capacity for later returns.
        bullet = reserveBulletList[reserveHead++];
        if (reserveHead == reserveBulletList.size()) {
            reserveBulletList.clear();
            reserveHead = 0;
        }
    } else {
        bullet = MakeBullet();
        if (!bullet) return nullptr;
        // The new bullet skips the reserve and goes straight into flight. Both lists get room for
        // twice the total, so growth is rare: with 300 in flight and none idle, total is 301 and a
        // list that is too small reserves 602.
        const std::size_t total = bulletList.size() + ReserveBulletCount() + 1;
        if (bulletList.capacity() < total) bulletList.reserve(total * 2);
        if (reserveBulletList.capacity() < total) reserveBulletList.reserve(total * 2);
    }
    bulletList.push_back(bullet);
    bulletPeak = std::max(bulletPeak, bulletList.size());
    return bullet;
}

void ArmoryController::ReturnBullet(BulletController* bullet) {
    auto it = std::find(bulletList.begin(), bulletList.end(), bullet);
    // A bullet that is not in flight is ignored, so returning it twice cannot put it in the
    // reserve twice.
    if (it == bulletList.end()) return;
    // Order inside the in-use list carries no meaning for bullets: swap-remove.
    *it = bulletList.back();
    bulletList.pop_back();
    // The list is full but its front holds spent entries. Dropping them makes room without
    // reallocating: at capacity 300 with reserveHead 120, the 180 idle bullets slide to the front.
    if (reserveHead > 0 && reserveBulletList.size() == reserveBulletList.capacity()) {
        reserveBulletList.erase(reserveBulletList.begin(),
                                reserveBulletList.begin() + static_cast<std::ptrdiff_t>(reserveHead));
        reserveHead = 0;
    }
    reserveBulletList.push_back(bullet);
}

// The loop ends because DisableBullet calls ReturnBullet, which shortens bulletList. That call
// goes through Instance, so Instance must be this armory.
void ArmoryController::ReturnAllBullets() {
    while (!bulletList.empty()) bulletList.back()->DisableBullet();
}

}  // namespace qs
