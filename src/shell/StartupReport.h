#pragma once

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class World;
}  // namespace engine

namespace qs {

// The start-up's loads, each timed where it happens (wall and main-thread CPU), and one log
// line when the lobby first takes input: process start to that moment with every load in it.
// The reporter lives in the game scene and writes at its second frame, whose input goes to the
// first drawn lobby.
class StartupReport : public engine::Behaviour {
public:
    struct Span {
        double wall = 0.0;  // ms
        double cpu = 0.0;   // ms of the main thread
    };
    struct Loads {
        Span configuration;  // tank and ability XML
        Span languages;      // the language table
        Span record;         // the player's record, with its repair and save
        Span sceneBuilding;  // the whole game scene: battle objects and every panel
        Span panels;         // of the scene building: the panels (HUD, lobby, shops, popups ...)
        Span sceneStart;     // the built scene's first draw and its behaviours' Awake/Start
        Span firstFrame;     // the lobby's first frame: its update and draw (text rasterised)
    };
    // Read from the game's UI at the moment of the report (main-thread CPU ms; 0 without a UI).
    struct UiLoads {
        double fonts = 0.0;
        double sprites = 0.0;
        int spriteFiles = 0;
        double text = 0.0;
        long long strings = 0;
    };

    static Loads& Figures();
    // Adds the reporter to the scene being built; the scene building ends here.
    static void Place(engine::World& world);
    // The loads' sum: configuration, languages, record, scene building, its start and first frame.
    static Span Total(const Loads& loads);
    // The log line's text (without the "start-up: " prefix).
    static std::string Line(double lobbyMs, const Loads& loads, const UiLoads& ui);

    void Update() override;

private:
    int frames_ = 0;
};

}  // namespace qs
