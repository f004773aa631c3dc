#include "battle/bosses/BossAttackColliderController.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "core/UserConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tank/TankBuffController.h"
#include "tank/TankController.h"

namespace qs {

void BossAttackColliderController::Start() {
    // Only a default until the boss sets its own value at its arrival.
    if (attackDamage == 0.0f) {
        if (const UserConfig* config = UserConfig::Instance())
            attackDamage = config->GetBossDamage(config->bossDmgMgnB);
    }
}

void BossAttackColliderController::SetOnOffAttackCollider(bool isEnabled) {
    isOn = isEnabled;
    if (!isOn) tankInside = false;
}

bool BossAttackColliderController::Overlaps(const glm::vec3& p, float half) const {
    const glm::vec3 origin = transform().position();
    glm::vec3 axis = transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    axis.y = 0.0f;
    const float len = glm::length(axis);
    if (len < 1e-5f) return false;
    axis /= len;
    const glm::vec3 side(-axis.z, 0.0f, axis.x);
    const glm::vec3 d(p.x - origin.x, 0.0f, p.z - origin.z);
    const float along = glm::dot(d, axis);
    const float across = std::fabs(glm::dot(d, side));
    // The tank's square seen along the zone's axes: its reach is at most half × √2.
    const float reach = half * (std::fabs(axis.x) + std::fabs(axis.z));
    return along >= -reach && along <= length + reach && across <= halfWidth + reach;
}

void BossAttackColliderController::FixedUpdate() {
    TankController* tank = TankController::Instance;
    if (!isOn || !tank || tank->IsDie) {
        tankInside = false;
        return;
    }
    const bool inside = Overlaps(tank->CurrentPosition, UserConfig::tankNormalSize);
    if (inside && !tankInside) {
        // The shield is asked first: an intact one breaks in the tank's place.
        TankBuffController* buff = tank->TankBuff();
        if (!(buff && buff->AbsorbBossAttack())) {
            tank->AddHp(-attackDamage);
            ++hitsDealt;
        }
    }
    tankInside = inside;
}

}  // namespace qs
