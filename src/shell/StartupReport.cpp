#include "shell/StartupReport.h"

#include <cstdio>

#include "engine/io/Log.h"
#include "engine/runtime/CpuClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/TextCache.h"
#include "engine/ui/UiSystem.h"
#include "shell/LoadingSceneManager.h"

namespace qs {
namespace {
// Where the span under way began: the end of the scene building, then of the scene's start.
engine::LoadTimer& Mark() {
    static engine::LoadTimer timer;
    return timer;
}
StartupReport::Span Elapsed() { return {Mark().WallMilliseconds(), Mark().CpuMilliseconds()}; }
}  // namespace

StartupReport::Loads& StartupReport::Figures() {
    static Loads loads;
    return loads;
}

void StartupReport::Place(engine::World& world) {
    world.CreateObject("StartupReport")->AddComponent<StartupReport>();
    Mark() = engine::LoadTimer();
}

StartupReport::Span StartupReport::Total(const Loads& l) {
    Span total;
    for (const Span& s : {l.configuration, l.languages, l.record, l.sceneBuilding, l.sceneStart, l.firstFrame}) {
        total.wall += s.wall;
        total.cpu += s.cpu;
    }
    return total;
}

std::string StartupReport::Line(double lobbyMs, const Loads& l, const UiLoads& ui) {
    // Fonts, sprites and text are read within the scene building and the first frames, so they
    // are parts of the loads, not added to them.
    const Span total = Total(l);
    char line[768];
    std::snprintf(line, sizeof line,
                  "lobby accepting input at %.1f ms; loads %.1f ms CPU (%.1f ms wall): configuration %.1f, "
                  "languages %.1f, record %.1f, scene building %.1f (panels %.1f), scene start %.1f, first frame "
                  "%.1f; within them: fonts %.1f, sprites %.1f (%d files), text %.1f (%lld strings)",
                  lobbyMs, total.cpu, total.wall, l.configuration.cpu, l.languages.cpu, l.record.cpu,
                  l.sceneBuilding.cpu, l.panels.cpu, l.sceneStart.cpu, l.firstFrame.cpu, ui.fonts, ui.sprites,
                  ui.spriteFiles, ui.text, ui.strings);
    return line;
}

void StartupReport::Update() {
    // The first update comes after every behaviour of the scene has started; the lobby's first
    // draw follows it, and the next frame's input goes to that layout.
    if (frames_++ == 0) {
        Figures().sceneStart = Elapsed();
        Mark() = engine::LoadTimer();
        return;
    }
    Figures().firstFrame = Elapsed();
    UiLoads ui;
    if (engine::UiSystem* system = engine::UiSystem::Current()) {
        ui.fonts = system->fonts().openMilliseconds();
        ui.sprites = system->sprites().loadMilliseconds();
        ui.spriteFiles = system->sprites().filesLoaded();
        ui.text = system->textCache().rasterMilliseconds();
        ui.strings = static_cast<long long>(system->textCache().rasterizations());
    }
    engine::LogInfo("start-up: ", Line(LoadingSceneManager::MillisecondsSinceProcessStart(), Figures(), ui));
    SetUpdating(false);
}

}  // namespace qs
