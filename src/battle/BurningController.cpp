#include "battle/BurningController.h"

#include "battle/EnemyController.h"
#include "engine/scene/GameObject.h"

namespace qs {

void BurningController::Awake() {
    if (!enemy) enemy = gameObject().GetComponent<EnemyController>();
}

}  // namespace qs
