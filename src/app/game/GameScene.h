#pragma once

namespace engine {
class World;
}

namespace qs::app {

// Builds "GameScene": camera and sun, the battle flow, the battlefield with its enemies, effects
// and gift box, the tank with its armory, joypad and buffs, the HUD, the battle's screens and the
// shell's panels, the lobby with its currency bar and the pause menu. The lobby opens when the
// scene runs and again whenever a result screen is closed.
class GameScene {
public:
    // Set before the scene is built: the developer controls of lobby and pause menu (--dev).
    static inline bool devControls = false;
    static void Register(engine::World& world);
    static void Build(engine::World& world);
};

}  // namespace qs::app
