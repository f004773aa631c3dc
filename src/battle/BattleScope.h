#pragma once

#include <cstdint>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace qs {

// Everything a battle schedules ends with it. The battle's objects (the flow, the tank with
// everything on it, the cubes and bosses, the repair offer) carry this schedule scope, so the
// timed sequences and delayed calls their behaviours start, and the transform tweens made on
// them, belong to the running battle; the battle flow ends them all when the battle starts
// and when it ends (InGameManager::StartWave, FinishGame). A value tween on a battle object
// joins with `.SetScope(BattleScope::kId)`.
//
// Pools of effects and bullets stay outside: their own timers hand the objects back.
struct BattleScope {
    static constexpr std::uint32_t kId = 0xBA771E;
    // Puts `object` (and every object below it, and its copies) in the battle's scope.
    static void Join(engine::GameObject& object);
    // Ends what the battle scheduled; returns how many things ended.
    static int End(engine::World& world);
};

}  // namespace qs
