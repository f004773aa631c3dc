#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace qs {

class ArmoryController;
class TankBuffController;

// The authored ability objects, from primitive meshes and particle effects: the pooled mine,
// guardian turret and bouncing blade templates, the armory's single scene objects (drones, straight
// and circling blades, flame novas, icicle sets, thunder storm), the shields on the buff holder, and
// the abilities' sounds. Layout values are named next to the objects.
class AbilityAssembly {
public:
    // Fills the armory's templates and scene objects (before the armory first runs).
    static void BuildInto(engine::World& world, ArmoryController& armory);
    // The shield and the lightning shield, on the buff holder.
    static void BuildShields(engine::World& world, TankBuffController& buff);
};

}  // namespace qs
