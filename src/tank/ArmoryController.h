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
    std::vector<BulletController*> reserveBulletList;  // idle, inactive

    BulletController* RentBullet();
    void ReturnBullet(BulletController* bullet);
    // Fill the bullet reserve up to `count` objects (also done by Start with kWarmBulletCount).
    void WarmBullets(int count);
    // Every bullet in flight goes back to the reserve (battle end).
    void ReturnAllBullets();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    BulletController* MakeBullet();
};

}  // namespace qs
