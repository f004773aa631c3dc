#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace qs {

class BulletController;

// The weapon pools. Each pool is an in-use list and a reserve list; renting takes the first reserve
// entry (first-in first-out reuse), returning an object that is not in use does nothing. The bullet
// pool is warmed when the armory first runs and grows only when it runs dry.
// The mine, turret and bouncing-shuriken pools join with their abilities.
class ArmoryController : public engine::Behaviour {
public:
    static constexpr int kWarmBulletCount = 300;

    static ArmoryController* Instance;

    // Template cloned for every bullet: an object with a BulletController. Set before Start.
    engine::GameObject* bulletTemplate = nullptr;

    std::vector<BulletController*> bulletList;         // in flight
    // Idle, inactive bullets; entries before reserveHead have been rented already (the list is a
    // queue that is compacted only when it would otherwise grow, so steady firing never allocates).
    std::vector<BulletController*> reserveBulletList;
    std::size_t reserveHead = 0;
    std::size_t ReserveBulletCount() const { return reserveBulletList.size() - reserveHead; }

    BulletController* RentBullet();
    void ReturnBullet(BulletController* bullet);
    // Fill the bullet reserve up to `count` objects (also done by Start with kWarmBulletCount).
    void WarmBullets(int count);
    // Every bullet in flight goes back to the reserve (battle end).
    void ReturnAllBullets();

    // Pool watermarks for the battle-end log line: bullet objects made (the pool's size) and the
    // most bullets in flight at once since the last ResetPeaks.
    int bulletsMade = 0;
    std::size_t bulletPeak = 0;
    void ResetPeaks() { bulletPeak = bulletList.size(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    BulletController* MakeBullet();
};

}  // namespace qs
