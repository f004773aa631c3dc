#pragma once

#include "tank/TankWeaponController.h"

namespace engine {
class AudioSource;
}

namespace qs {

class SonicShockController;

// The Sonic's gun: the Shield from the first wave, and a shock wave whenever a cube, the shield
// or a boss attack touches the tank (at most every 0.5 s).
class SonicWeaponController : public TankWeaponController {
public:
    static constexpr float kWaveDelay = 0.5f;
    SonicShockController* sonicShock = nullptr;
    float sonicWaveDelay = 0.0f;
    engine::AudioSource* shockWaveSfx = nullptr;

    void CollisionToEnemy() override;
    void SetWeaponInfo(float damage) override;
    void ResetWeapon() override;
    void Update() override;
};

}  // namespace qs
