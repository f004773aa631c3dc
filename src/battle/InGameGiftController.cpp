/*
 * Moves one gift box between a drop point and a parking position and counts down its lifetime, so
 * the same object serves each drop without being switched off here.
 */
#include "battle/InGameGiftController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"

namespace qs {

InGameGiftController* InGameGiftController::Instance = nullptr;

void InGameGiftController::Awake() {
    Instance = this;
    transform().SetPosition(kHiddenPosition);
}

void InGameGiftController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InGameGiftController::SetOnGiftBox(const glm::vec3& pos) {
    lifeTime = kLifeTime;
    transform().SetPosition(pos);
}

void InGameGiftController::DisableGiftBox(bool isGet) {
    transform().SetPosition(kHiddenPosition);
    lifeTime = -1.0f;
    if (isGet && getSfx) getSfx->Play();
}

void InGameGiftController::Update() {
    if (lifeTime <= 0.0f) return;
    const TankController* tank = TankController::Instance;
    const TankWeaponController* weapon = tank ? tank->TankWeapon() : nullptr;
    // Without a tank or with its gun off the countdown pauses rather than resets, so 4 s left
    // before a break are still 4 s after it.
    if (!weapon || !weapon->IsFireEnabled) return;
    lifeTime -= world().time().deltaTime;
    if (lifeTime <= 0.0f) DisableGiftBox(false);
}

}  // namespace qs
