#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {
class World;
}

namespace qs {

// The battlefield's fixed point sets for the bosses that stand on them: at creation it
// publishes itself and collects, in child order, the points of every child carrying a
// BossStagePointController. The Absorb boss stands on point 0 of the first set; its children
// start from points 1 onwards.
class BossStagePointManager : public engine::Behaviour {
public:
    static BossStagePointManager* Instance;

    std::vector<std::vector<glm::vec3>> pointList;

    // Entry pointIndex of the first set for stageIndex 6 (the Absorb boss's kind); the origin
    // for any other kind, and for an index the set does not have.
    glm::vec3 GetStagePoint(int stageIndex, int pointIndex) const;
    // The first set's size (0 without one).
    int PointCount() const;

    // The authored layout: the Absorb boss's place near the top of the field and its
    // children's start points in the four corners.
    static BossStagePointManager* Build(engine::World& world);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qs
