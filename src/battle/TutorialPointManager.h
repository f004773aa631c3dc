#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace qs {

class TutorialPointController;

// The layout of waves 1 to 5 of the first stage. At creation it collects, for its child k, the
// markers at "Wave<k+1>/Point<j>" for j = 0 .. (that child's child count − 1); list k is the
// layout of wave k + 1. Missing markers are skipped with a log line.
class TutorialPointManager : public engine::Behaviour {
public:
    static TutorialPointManager* Instance;

    std::vector<std::vector<TutorialPointController*>> TutorialPointList;

    // Authors the built-in layout under `managerObject`: five "Wave" children with their
    // markers. Call before the manager is added (its Awake reads the children).
    static void BuildDefaultLayout(engine::GameObject& managerObject);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qs
