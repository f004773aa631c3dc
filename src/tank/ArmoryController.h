#pragma once

#include <array>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class AudioSource;
class GameObject;
}

namespace qs {

class BouncingShurikenController;
class BulletController;
class FlameNovaController;
class GuardianTurretController;
class IcicleAbilityController;
class MineController;
class MinigunDroneController;
class RadiationDroneController;
class RevolveShurikenController;
class ShurikenController;
class ThunderStormController;

// A fixed pool of ability objects: an in-use list and a reserve list, reused first-in first-out.
// Both lists hold room for every object at once, so renting and returning never allocate.
template <class T>
struct AbilityPool {
    std::vector<T*> inUse;
    std::vector<T*> reserve;

    void Add(T* object) {
        inUse.reserve(inUse.size() + reserve.size() + 16);
        reserve.reserve(inUse.size() + reserve.size() + 16);
        reserve.push_back(object);
    }
    T* Rent() {
        if (reserve.empty()) return nullptr;
        T* object = reserve.front();
        reserve.erase(reserve.begin());
        inUse.push_back(object);
        return object;
    }
    bool Return(T* object) {
        for (auto it = inUse.begin(); it != inUse.end(); ++it) {
            if (*it != object) continue;
            inUse.erase(it);
            reserve.push_back(object);
            return true;
        }
        return false;
    }
    std::size_t Size() const { return inUse.size() + reserve.size(); }
};

// The weapon pools. Each pool is an in-use list and a reserve list; renting takes the first reserve
// entry (first-in first-out reuse), returning an object that is not in use does nothing. The bullet
// pool is warmed when the armory first runs and grows only when it runs dry.
// Mines, guardian turrets and bouncing shurikens are pooled the same way (mines grow, the others
// are capped at 3 and 10); the other abilities are single scene objects the armory references.
class ArmoryController : public engine::Behaviour {
public:
    static constexpr int kWarmBulletCount = 300;
    static constexpr int kWarmMineCount = 20;
    static constexpr int kTurretCount = 3;
    static constexpr int kBouncingShurikenCount = 10;
    static constexpr float kTurretSfxInterval = 0.05f;

    static ArmoryController* Instance;

    // Template cloned for every bullet: an object with a BulletController. Set before Start.
    engine::GameObject* bulletTemplate = nullptr;

    std::vector<BulletController*> bulletList;         // in flight
    // Idle, inactive bullets; entries before reserveHead have been rented already (the list is a
    // queue that is compacted only when it would otherwise grow, so steady firing never allocates).
    std::vector<BulletController*> reserveBulletList;
    std::size_t reserveHead = 0;
    std::size_t ReserveBulletCount() const { return reserveBulletList.size() - reserveHead; }

    // Templates of the pooled ability objects (inactive; set before Start).
    engine::GameObject* mineTemplate = nullptr;
    engine::GameObject* guardianTurretTemplate = nullptr;
    engine::GameObject* bouncingShurikenTemplate = nullptr;

    // Single scene objects of the other abilities.
    MinigunDroneController* miniGunDrone = nullptr;
    RadiationDroneController* radiationDrone = nullptr;
    std::array<ShurikenController*, 2> shuriken{};
    std::array<RevolveShurikenController*, 2> revolveShuriken{};
    FlameNovaController* flameNove = nullptr;
    FlameNovaController* subTankFlameNova = nullptr;
    IcicleAbilityController* icicleAbility = nullptr;
    IcicleAbilityController* subIcicleAbility = nullptr;
    ThunderStormController* thunderStorm = nullptr;

    AbilityPool<MineController> mines;                         // TNT_List / reserveTNT_List
    AbilityPool<GuardianTurretController> turrets;             // guardianTurretList / reserveTurretList
    AbilityPool<BouncingShurikenController> bouncingShurikens;  // bouncingShurikenList / reserve...

    engine::AudioSource* guardianTurretFireSfx = nullptr;
    float guardianTurretFireCoolTime = -1.0f;  // s until the turrets may sound again

    MineController* RentTNT();
    void ReturnTNT(MineController* mine);
    GuardianTurretController* RentGuardianTurret();
    void ReturnGuardianTurret(GuardianTurretController* turret);
    BouncingShurikenController* RentBouncingShuriken();
    void ReturnBouncingShuriken(BouncingShurikenController* shuriken);
    // Every placed turret is switched off (and returned), every armed mine removed.
    void ResetGuardianTurret();
    void ResetTNT();
    // Every bouncing blade in flight is removed (battle end).
    void ResetBouncingShuriken();
    // At most one turret shot sound per kTurretSfxInterval, for all turrets together.
    void PlayGuardianTurretFireSfx();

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
    void Update() override;
    void OnDestroy() override;

private:
    BulletController* MakeBullet();
    template <class T>
    T* MakeFrom(engine::GameObject* templ);
};

}  // namespace qs
