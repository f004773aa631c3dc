#pragma once

#include <vector>

#include "core/UserConfig.h"
#include "tank/TankAssembly.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace qs {

// What makes each tank type recognisable at a glance: its paint and the parts it adds to the
// common turret. Shared by the tanks and the smaller sub tanks (`scale`).
class TankTypeLook {
public:
    struct Parts {
        engine::Transform* minigun = nullptr;              // Gatling types: spun about its z axis
        std::vector<engine::Transform*> laserBarrels;      // BattleShip: where the bombard shells leave
    };

    static TankAssembly::Paint PaintOf(UserConfig::TankType type);
    // Adds the type's parts to `turret`; `mainBarrel` (the visible main barrel, may be null) is
    // restyled or hidden where the type has a gun of its own shape.
    static Parts Decorate(engine::World& world, UserConfig::TankType type, engine::Transform* turret,
                          engine::Transform* mainBarrel, float scale);
};

}  // namespace qs
