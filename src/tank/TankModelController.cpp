/*
 * Keeps the tank's visible state as plain fields and pushes it to materials, effect objects and
 * transforms. Tint and glow go out at once through one shared write, while flashes, hit blink and
 * recoil are values that Update runs down. LateUpdate then poses the turret and the main barrel
 * from what the frame left behind.
 */
#include "tank/TankModelController.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/Material.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace qs {

// Scene pointers go through the map so the copy drives its own parts; a new pointer field needs a
// line here too.
void TankModelController::OnCloned(const engine::CloneMap& map) {
    turret = map.Remap(turret);
    for (auto& b : barrel) b = map.Remap(b);
    mainBarrelVisual = map.Remap(mainBarrelVisual);
    for (auto& fx : fireFx) fx = map.Remap(fx);
    // A copied tank gets its own paint so tinting one tank leaves the other alone.
    for (Paint& p : paints)
        if (p.material) p.material = p.material->Clone();
}

void TankModelController::Start() {
    for (engine::GameObject* fx : fireFx)
        if (fx) fx->SetActive(false);
    // Negative means idle; the array's initial zeros would count as running timers in Update.
    fireFxTime.fill(-1.0f);
    SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

void TankModelController::SetColor(float r, float g, float b, float a) {
    color = glm::vec4(r, g, b, a);
    ApplyMaterial();
}

void TankModelController::SetEmissionRatio(float ratio) {
    emissionRatio = ratio;
    ApplyMaterial();
}

void TankModelController::ApplyMaterial() {
    // The shader's ratio is a 0 … 1 blend to white; a revive's 3 reads as full glow.
    const float glow = std::clamp(emissionRatio, 0.0f, 1.0f);
    for (Paint& p : paints) {
        if (!p.material) continue;
        // Multiplying from the stored paint keeps tints from piling up: paint 0.8 under tint 0.5
        // gives 0.4, and a white tint restores 0.8.
        p.material->SetColor("_Color", p.paint * color);
        p.material->SetFloat("_EmissionRatio", glow * 0.6f);
    }
}

engine::Transform* TankModelController::GetBarrelTransform(int index) const {
    if (index < 0 || index >= kBarrelCount) return nullptr;
    return barrel[static_cast<std::size_t>(index)];
}

void TankModelController::SetHitBlink() {
    SetEmissionRatio(1.0f);
    hitBlinkTime = 0.15f;
}

void TankModelController::ShowFx(FireFx fx) {
    engine::GameObject* obj = fireFx[fx];
    if (!obj) return;
    obj->SetActive(true);
    fireFxTime[fx] = kFireFxTime;
}

void TankModelController::PlayBarrelFireFx(bool isDouble) {
    ShowFx(isDouble ? DoubleFx : MainFx);
    recoil = 1.0f;
}

void TankModelController::PlaySideBarrelFireFx() {
    ShowFx(LeftFx);
    ShowFx(RightFx);
}

void TankModelController::PlayBackBarrelFireFx() { ShowFx(BackFx); }

void TankModelController::Update() {
    const float dt = world().time().deltaTime;
    if (hitBlinkTime >= 0.0f) {
        hitBlinkTime -= dt;
        // The blink ends at ratio 0, not at whatever glow was set before it.
        if (hitBlinkTime < 0.0f) SetEmissionRatio(0.0f);
    }
    for (int i = 0; i < FireFxCount; ++i) {
        float& t = fireFxTime[static_cast<std::size_t>(i)];
        if (t < 0.0f) continue;
        t -= dt;
        // With 0.016 s frames a 0.06 s flash goes off on the fourth update.
        if (t < 0.0f && fireFx[static_cast<std::size_t>(i)]) fireFx[static_cast<std::size_t>(i)]->SetActive(false);
    }
    // The barrel kicks back at once and eases home over about a tenth of a second.
    recoil = std::max(0.0f, recoil - dt * 9.0f);
}

void TankModelController::LateUpdate() {
    if (turret) {
        const glm::vec3 flat(turretDirection.x, 0.0f, turretDirection.z);
        // A near-zero aim has no heading, so the turret isn't turned.
        if (glm::length(flat) > 0.00001f) turret->LookAt(turret->position() + flat);
    }
    // Offsetting from the rest position, not the current one, keeps the barrel from creeping:
    // recoil 0.5 puts it 0.09 units back.
    if (mainBarrelVisual)
        mainBarrelVisual->SetLocalPosition(mainBarrelRest - glm::vec3(0.0f, 0.0f, kRecoilDistance * recoil));
}

}  // namespace qs
