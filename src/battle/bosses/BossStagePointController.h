#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace qs {

// One set of fixed battlefield points: the world positions of its child objects, in child
// order, collected when it is created.
class BossStagePointController : public engine::Behaviour {
public:
    std::vector<glm::vec3> points;

    void Awake() override;
};

}  // namespace qs
