#pragma once

namespace engine {
class GameObject;
class Light;
class World;
}  // namespace engine

namespace qs {

class BattleAudio;
class DayNightController;
class EnemyManager;
class FxManager;
class InGameCameraController;
class InGameGiftController;
class TutorialPointManager;

// Puts the battlefield's own objects into a scene: the effect sets with their templates and the
// scenery templates, the scenery in use, the first stage's layout, the enemy registry with its
// cube pool and boss objects, the sounds and music, the gift box, the camera's views on a given
// camera object and the day-and-night sun. The battle flow and the tank are placed by their own
// builders.
class BattleSceneBuilder {
public:
    struct Objects {
        FxManager* fx = nullptr;
        EnemyManager* enemies = nullptr;
        TutorialPointManager* tutorial = nullptr;
        InGameGiftController* gift = nullptr;
        InGameCameraController* camera = nullptr;  // on cameraObject, when one was given
        DayNightController* dayNight = nullptr;
        engine::GameObject* bgAnchor = nullptr;  // parent of the scenery in use
        engine::GameObject* bgObj = nullptr;     // the scenery in use
        BattleAudio* audio = nullptr;            // the battlefield's sounds and music
    };

    // mapWidth and mapHeight are the battlefield's half-extents. sun may be null (no lighting
    // cycle is driven then); cameraObject may be null.
    static Objects Build(engine::World& world, float mapWidth, float mapHeight, engine::GameObject* cameraObject,
                         engine::Light* sun);
};

}  // namespace qs
