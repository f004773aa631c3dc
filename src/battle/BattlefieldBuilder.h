#pragma once

#include <vector>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace qs {

class DayNightController;
class InGameCameraController;
class InGameGiftController;

// Authors the battlefield's look in code: the scenery templates (ground, the walls on the
// battlefield's edge, rocks, crates and trees around it), the gift box, the camera's three
// view anchors and the day-and-night light sets.
class BattlefieldBuilder {
public:
    static constexpr int kSceneryCount = 3;

    // Inactive scenery templates, one per look (quarry, meadow, snowfield). Each is sized for
    // the battlefield's half-extents (x, z).
    static std::vector<engine::GameObject*> BuildSceneryTemplates(engine::World& world, float mapWidth,
                                                                  float mapHeight);
    // The gift box object: model, pick-up trigger, behaviour (hidden until dropped).
    static InGameGiftController* BuildGiftBox(engine::World& world);
    // Creates the battle, lobby and shop anchors and hands them to the camera controller.
    static void BuildCameraAnchors(engine::World& world, InGameCameraController& camera);
    // Light sets at 0, 6, 12 and 18 o'clock.
    static void SetDefaultLightSets(DayNightController& cycle);
};

}  // namespace qs
