/*
 * Puts objects into the battle's schedule scope and ends that scope through the world.
 */
#include "battle/BattleScope.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs {

void BattleScope::Join(engine::GameObject& object) { object.SetScheduleScope(kId); }

int BattleScope::End(engine::World& world) { return world.EndScheduleScope(kId); }

}  // namespace qs
