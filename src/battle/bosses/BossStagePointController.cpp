/*
 * Takes a snapshot of the children's world positions, so they must be placed before Awake runs.
 */
#include "battle/bosses/BossStagePointController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace qs {

void BossStagePointController::Awake() {
    points.clear();
    for (engine::Transform* child : transform().children()) points.push_back(child->position());
}

}  // namespace qs
