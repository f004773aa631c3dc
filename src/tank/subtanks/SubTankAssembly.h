#pragma once

#include <array>

#include "core/UserConfig.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace qs {

class SubTankController;
class UniqueShotAudio;

// The thirteen sub-tank objects, one per TankType: a smaller tank of the type's paint and look
// with its type's sub weapon and shots. All start hidden; the battle flow's SelectSubTank shows
// the equipped ones.
class SubTankAssembly {
public:
    static constexpr float kScale = 0.6f;
    using SubTanks = std::array<SubTankController*, UserConfig::tankCount>;

    static SubTanks BuildSubTanks(engine::World& world, engine::Transform* shots, UniqueShotAudio* audio);
    static SubTankController* BuildSubTank(engine::World& world, UserConfig::TankType type, engine::Transform* shots,
                                           UniqueShotAudio* audio);
};

}  // namespace qs
