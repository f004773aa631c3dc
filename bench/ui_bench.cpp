// UI costs on the CPU: one frame of the demo panel (layout, pointer events, draw list),
// and rasterising a line of text per script (what a changed label costs).
#include <benchmark/benchmark.h>

#include <string>

#include "app/demo/DemoUi.h"
#include "engine/input/Input.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/World.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UiSystem.h"

namespace {

// Hands out ids only, like the headless renderer.
class IdTextures : public engine::TextureStore {
public:
    // Both creators draw on one counter, so a coverage texture never shares an id with a colour
    // one, and counting up before use makes the first id 1. The pixels are ignored, which keeps
    // uploads out of the timing.
    engine::TextureId Create(int, int, const std::uint8_t*) override { return engine::TextureId{++next_}; }
    engine::TextureId CreateCoverage(int, int, const std::uint8_t*) override { return engine::TextureId{++next_}; }
    void Update(engine::TextureId, int, int, const std::uint8_t*) override {}
    void UpdateRegion(engine::TextureId, int, int, int, int, const std::uint8_t*) override {}
    void Release(engine::TextureId) override {}

private:
    std::uint32_t next_ = 0;
};

void BM_DemoPanelFrame(benchmark::State& state) {
    IdTextures textures;
    engine::World world;
    engine::NullBackend backend(1.0 / 60.0);
    engine::UiSystem ui(textures);
    ui.SetScreenSize({1280, 720});
    qs::app::DemoUi::Build(world, ui);
    // Thirty untimed frames come first, so that one-off work on the fresh panel falls outside the
    // measurement.
    for (int i = 0; i < 30; ++i) {
        engine::RunFrame(world, backend);
        ui.Render();
    }
    int frame = 0;
    for (auto _ : state) {
        // A hovering mouse, the gauges moving, the clock label changing ten times a second.
        engine::Input::BeginFrame();
        // x runs from 900 to 1099 and wraps: frame 250 gives 900 + 50 = 950. The pointer so moves
        // on each pass and stays inside the 1280 x 720 screen.
        engine::Input::PushPointerMove(engine::Input::kMouseId, {900.0f + static_cast<float>(frame % 200), 400.0f});
        ui.ProcessInput();
        engine::RunFrame(world, backend);
        // Rendering follows the frame so that the draw list holds what this frame changed.
        benchmark::DoNotOptimize(ui.Render().vertices.data());
        ++frame;
    }
    // Read after the loop, so both figures describe the last frame only.
    state.counters["vertices"] = static_cast<double>(ui.drawList().vertices.size());
    state.counters["commands"] = static_cast<double>(ui.drawList().commands.size());
}
BENCHMARK(BM_DemoPanelFrame)->Unit(benchmark::kMicrosecond);

void BM_RasteriseLine(benchmark::State& state) {
    struct Case {
        const char* label;
        engine::Script script;
        const char* text;
    };
    static const Case kCases[] = {
        {"latin", engine::Script::Latin, "The tank holds the line against the cubes."},
        {"japanese", engine::Script::Japanese, "戦車がキューブの攻撃を食い止める。"},
        {"thai", engine::Script::Thai, "รถถังหยุดลูกบาศก์ไว้ได้"},
        {"hindi", engine::Script::Devanagari, "टैंक ने क्षेत्र की रक्षा की।"},
    };
    // The benchmark's argument is the index into kCases: 2 picks the Thai line.
    const Case& c = kCases[state.range(0)];
    engine::FontLibrary fonts;
    engine::TextRasterizer rasterizer(fonts);
    engine::TextStyle style;
    style.font = engine::Font{c.script, false};
    style.pixelSize = 24;
    engine::TextImage image;
    for (auto _ : state) {
        rasterizer.Render(c.text, style, image);
        benchmark::DoNotOptimize(image.coverage.data());
    }
    state.SetLabel(c.label);
}
// DenseRange includes both ends, giving four runs, one per entry of kCases. An added case runs
// only once the upper bound is raised too.
BENCHMARK(BM_RasteriseLine)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
