#pragma once

#include "tank/TankWeaponController.h"
#include "tank/unique/PlasmaLauncher.h"

namespace engine {
class AudioSource;
}

namespace qs {

// The Plasma tank's gun: every plasmaRequiredAttackCount shots a plasma ball that bursts into
// twelve smaller ones.
class PlasmaWeaponController : public TankWeaponController {
public:
    PlasmaLauncher plasma;
    int requiredAttackCount = 0;
    int currentAttackCount = 0;
    engine::AudioSource* plasmaSfx = nullptr;
    int plasmaShotCount = 0;  // main balls fired, for tests

    void Start() override;
    void SetWeaponInfo(float damage) override;
    void SetShopWeaponCoolTime() override;
    void OnFire() override;
    void ResetWeapon() override;
};

}  // namespace qs
