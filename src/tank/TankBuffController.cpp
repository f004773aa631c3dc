#include "tank/TankBuffController.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"

namespace qs {

namespace {

void Show(engine::GameObject* fx, bool on) {
    if (fx) fx->SetActive(on);
}

}  // namespace

void TankBuffController::OnCloned(const engine::CloneMap& map) {
    FrenzyFx = map.Remap(FrenzyFx);
    RampageFx = map.Remap(RampageFx);
    EscapeSystemFx = map.Remap(EscapeSystemFx);
}

void TankBuffController::Start() { StopAllFx(); }

bool TankBuffController::IsShieldIntact() const { return false; }

void TankBuffController::PlayFrenzyFx(bool isOn) { Show(FrenzyFx, isOn); }
void TankBuffController::PlayRampageFx(bool isOn) { Show(RampageFx, isOn); }
void TankBuffController::PlayEscapeSystemFx(bool isOn) { Show(EscapeSystemFx, isOn); }

void TankBuffController::StopAllFx() {
    Show(FrenzyFx, false);
    Show(RampageFx, false);
    Show(EscapeSystemFx, false);
}

}  // namespace qs
