#pragma once

#include <array>

#include "core/UserConfig.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace qs {

class TankController;
class UniqueShotAudio;

// The thirteen tank objects, one per TankType, each the common tank with its type's paint,
// its type's weapon controller and the parts that make it recognisable at a glance (the spinning
// minigun, twin tubes, missile pod, tesla coil, plasma orb, laser emitter, speaker dish,
// battleship turret, flame nozzle, ice crystals). All are built inactive but the first; the
// battle flow's SelectTank shows one.
class TankTypeAssembly {
public:
    using Tanks = std::array<TankController*, UserConfig::tankCount>;

    // `shots` is a scene object that never moves, the parent of the shots that fly free.
    static Tanks BuildTanks(engine::World& world, engine::Transform* shots, UniqueShotAudio* audio);
    static TankController* BuildTank(engine::World& world, UserConfig::TankType type, engine::Transform* shots,
                                     UniqueShotAudio* audio);
    static const char* TankName(UserConfig::TankType type);
};

}  // namespace qs
