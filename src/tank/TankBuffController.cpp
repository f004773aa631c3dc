/*
 * Turns the tank's looping effects on and off and forwards shield commands to two ability
 * components, skipping whichever pointers are null so that a tank may carry just some of them.
 */
#include "tank/TankBuffController.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "tank/abilities/LightningShieldController.h"
#include "tank/abilities/ShieldController.h"

namespace qs {

namespace {

void Show(engine::GameObject* fx, bool on) {
    if (fx) fx->SetActive(on);
}

}  // namespace

// Without the remap a clone would go on switching the effects and shields of the object it was
// copied from.
void TankBuffController::OnCloned(const engine::CloneMap& map) {
    FrenzyFx = map.Remap(FrenzyFx);
    RampageFx = map.Remap(RampageFx);
    EscapeSystemFx = map.Remap(EscapeSystemFx);
    shield = map.Remap(shield);
    lightningShield = map.Remap(lightningShield);
}

void TankBuffController::Start() { StopAllFx(); }

bool TankBuffController::IsShieldIntact() const { return shield && shield->IsIntact(); }

// One intact shield takes one attack. On false nothing was used up, and the caller still has the
// hit to deal with.
bool TankBuffController::AbsorbBossAttack() {
    if (!IsShieldIntact()) return false;
    shield->ShieldBreak();
    return true;
}

void TankBuffController::SetOnOffShield(bool isOn) {
    if (shield) shield->SetOnOffShield(isOn);
}

void TankBuffController::SetOnOffLightningShield(bool isOn) {
    if (lightningShield) lightningShield->SetOnOffLightningShield(isOn);
}

void TankBuffController::PlayFrenzyFx(bool isOn) { Show(FrenzyFx, isOn); }
void TankBuffController::PlayRampageFx(bool isOn) { Show(RampageFx, isOn); }
void TankBuffController::PlayEscapeSystemFx(bool isOn) { Show(EscapeSystemFx, isOn); }

void TankBuffController::StopAllFx() {
    Show(FrenzyFx, false);
    Show(RampageFx, false);
    Show(EscapeSystemFx, false);
}

}  // namespace qs
