#pragma once

#include "engine/scene/Behaviour.h"

namespace qs {

// A marker of the first stage's scripted waves: its position is where a cube starts, its
// forward direction the cube's direction.
class TutorialPointController : public engine::Behaviour {
public:
    int startTier = 1;        // cube tier 1..4
    float startSpeed = 3.0f;  // cube speed, units/s
};

}  // namespace qs
