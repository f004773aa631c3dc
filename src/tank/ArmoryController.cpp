#include "tank/ArmoryController.h"

#include <algorithm>

#include "engine/io/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/BulletController.h"

namespace qs {

ArmoryController* ArmoryController::Instance = nullptr;

void ArmoryController::Awake() { Instance = this; }

void ArmoryController::Start() { WarmBullets(kWarmBulletCount); }

void ArmoryController::OnDestroy() {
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
        bullet = reserveBulletList[reserveHead++];
        if (reserveHead == reserveBulletList.size()) {
            reserveBulletList.clear();
            reserveHead = 0;
        }
    } else {
        bullet = MakeBullet();
        if (!bullet) return nullptr;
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
    if (it == bulletList.end()) return;
    // Order inside the in-use list carries no meaning for bullets: swap-remove.
    *it = bulletList.back();
    bulletList.pop_back();
    if (reserveHead > 0 && reserveBulletList.size() == reserveBulletList.capacity()) {
        reserveBulletList.erase(reserveBulletList.begin(),
                                reserveBulletList.begin() + static_cast<std::ptrdiff_t>(reserveHead));
        reserveHead = 0;
    }
    reserveBulletList.push_back(bullet);
}

void ArmoryController::ReturnAllBullets() {
    while (!bulletList.empty()) bulletList.back()->DisableBullet();
}

}  // namespace qs
