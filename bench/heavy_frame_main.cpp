// The game with the battlefield held at its heaviest during the boss wave (HeavySceneFiller), for
// measuring a frame at the pools' limits in a real window. Takes the game's own options; run it
// through bench/heavy_frame.sh. Not the player's program: the filler exists only here.
#include <cstdio>
#include <string>
#include <vector>

#include "HeavySceneFiller.h"
#include "app/CommandLine.h"
#include "app/game/GameApp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

int main(int argc, char** argv) {
    // --every-frame (this program's own): draw every frame of a fixed clock, never wait, so
    // two builds draw the same frames; compare their CPU time.
    std::vector<std::string> args(argv + 1, argv + argc);
    const auto everyFrame = std::erase(args, std::string("--every-frame")) > 0;
    qs::app::ParseResult parsed = qs::app::ParseCommandLine(args);
    parsed.options.drawEveryFrame = everyFrame;
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "heavy_frame: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help || parsed.options.version) {
        std::fputs(qs::app::HelpText().c_str(), stdout);
        return 0;
    }
    if (!parsed.options.subcommand.empty() || parsed.options.demo) {
        std::fprintf(stderr, "heavy_frame: runs the game only (no subcommands, no demo)\n");
        return 2;
    }
    return qs::app::RunGame(parsed.options, [](engine::World& world) {
        engine::GameObject* object = world.CreateObject("HeavySceneFiller");
        world.DontDestroyOnLoad(object);
        object->AddComponent<qs::bench::HeavySceneFiller>();
    });
}
