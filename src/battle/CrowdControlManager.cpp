#include "battle/CrowdControlManager.h"

#include "battle/EnemyController.h"
#include "engine/scene/GameObject.h"

namespace qs {

void CrowdControlManager::Awake() {
    if (!enemy) enemy = gameObject().GetComponent<EnemyController>();
}

}  // namespace qs
