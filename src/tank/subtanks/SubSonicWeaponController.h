#pragma once

#include "tank/subtanks/SubTankWeaponController.h"
#include "tank/unique/EnemyContacts.h"

namespace engine {
class AudioSource;
}

namespace qs {

class SonicShockController;

// The Sonic sub tank: gives the main tank the Shield; a shock wave when the sub tank itself
// touches a cube, at most every 10 s.
class SubSonicWeaponController : public SubTankWeaponController {
public:
    static constexpr float kWaveDelay = 10.0f;
    static constexpr float kBodyHalfSize = 0.35f;  // the sub tank's contact square

    SonicShockController* sonicShock = nullptr;
    float sonicWaveDelay = 0.0f;
    engine::AudioSource* shockWaveSfx = nullptr;

    void PrepareToWeapon() override;
    void ResetWeapon() override;
    void Update() override;
    void FixedUpdate() override;

private:
    EnemyContacts contacts;
};

}  // namespace qs
