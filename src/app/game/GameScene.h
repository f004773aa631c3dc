#pragma once

namespace engine {
class World;
}

namespace qs::app {

// Builds "GameScene": camera and sun, the battle flow, the battlefield with its enemies, effects
// and gift box, the tank with its armory, joypad and buffs, the HUD, the battle's screens and the
// shell's panels. With no lobby yet, a battle of the record's stage starts as soon as the scene
// runs (after the unreadable-save notice, when there is one) and the next one starts whenever a
// result screen is closed.
class GameScene {
public:
    static void Register(engine::World& world);
    static void Build(engine::World& world);
};

}  // namespace qs::app
