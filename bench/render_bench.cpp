// The 3D pass's own CPU cost. BM_BuildQueue: what the engine does per frame to gather
// draws (no GPU). BM_GlFrame: a full GL frame of the demo's size, split into draw
// submission (our calls into the driver) and GPU wait (glFinish, the rasteriser's work).
// Run under Xvfb or with SDL_VIDEODRIVER=offscreen; LP_NUM_THREADS sets llvmpipe's threads.
// For comparisons: QS_SHADOW_SIZE=N sets the shadow map side, QS_NO_SHADOW=1 turns shadows off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlWindow.h"
#include "engine/render/null/NullRenderer.h"

using namespace engine;

namespace {

struct Cube : RenderSource {
    // Borrowed, not owned: Submit dereferences it, so it must be set before the cube is submitted.
    // In Scene the shared pointers keep the meshes alive.
    const Mesh* mesh = nullptr;
    Material material;
    glm::mat4 model{1.0f};
    void Submit(RenderQueue& q) override { q.AddMesh(*mesh, material, model); }
};

struct Sparks : RenderSource {
    ParticleEmitter emitter;
    void Submit(RenderQueue& q) override { emitter.Submit(q); }
};

// The demo's load: `cubes` bevelled cubes on a plane, 300 live particles.
struct Scene {
    std::shared_ptr<Mesh> cubeMesh = MeshFactory::BevelledBox(0.08f, 1);
    std::shared_ptr<Mesh> planeMesh = MeshFactory::Plane(8);
    std::vector<Cube> cubes;
    Cube ground;
    Sparks sparks;
    RenderWorld world;
    RenderQueue queue;
    float t = 0.0f;

    // cubes gets its final size here, since world.Add is given its elements and growing the vector
    // would move them.
    explicit Scene(int count) : cubes(static_cast<size_t>(count)) {
        // Smallest square grid that holds them all: 500 cubes give a side of 23, and cube 499
        // lands in column 16, row 21.
        const int side = static_cast<int>(std::ceil(std::sqrt(count)));
        for (int i = 0; i < count; ++i) {
            Cube& c = cubes[i];
            c.mesh = cubeMesh.get();
            c.material.SetColor("_Color", {0.2f + 0.6f * (i % 7) / 7.0f, 0.5f, 0.8f, 1.0f});
            c.model = glm::translate(glm::mat4(1), {float(i % side) - side / 2.0f, 0.5f, float(i / side) - side / 2.0f});
            world.Add(c);
        }
        ground.mesh = planeMesh.get();
        ground.model = glm::scale(glm::mat4(1), {40, 1, 40});
        world.Add(ground);
        ParticleSettings s;
        s.looping = true;
        // At 600 a second with lives of 1 s, emission alone would reach 600 particles, so the
        // limit of 300 is what sets the load.
        s.emissionRate = 600.0f;
        s.maxParticles = 300;
        s.lifetimeMin = s.lifetimeMax = 1.0f;
        sparks.emitter.Configure(s);
        sparks.emitter.Play();
        world.Add(sparks);
        world.camera.position = {0, 18, -20};
        world.camera.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
        world.light.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0.5f, -1.0f, 0.4f)), glm::vec3(0, 1, 0));
        // Two seconds of scene time, twice a particle's life, so the emitter has settled before
        // anything is timed.
        for (int i = 0; i < 120; ++i) Step();
    }

    void Step() {
        t += 1.0f / 60.0f;
        for (size_t i = 0; i < cubes.size(); ++i) {
            // Column 3 of the matrix is the translation. The height swings between 0.2 and 0.8,
            // with the index as phase so that neighbours differ.
            cubes[i].model[3].y = 0.5f + 0.3f * std::sin(t * 3.0f + float(i));
            // One cube in 50 is lit, and the lit ones shift as t grows: when int(t * 60) is 3,
            // these are cubes 47, 97, 147 and so on. Materials therefore keep changing between
            // frames.
            cubes[i].material.SetFloat("_EmissionRatio", (i + int(t * 60)) % 50 == 0 ? 1.0f : 0.0f);
        }
        sparks.emitter.Update(1.0f / 60.0f, {0, 1, 0}, glm::quat(1, 0, 0, 0));
    }
};

void BM_BuildQueue(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    NullRenderer renderer;
    for (auto _ : state) {
        // Inside the timed loop, so the figure includes animating the cubes and particles as well
        // as gathering the draws.
        scene.Step();
        scene.world.BuildQueue(scene.queue);
        renderer.Render(scene.queue, nullptr);
        benchmark::DoNotOptimize(scene.queue.MeshBatches().data());
    }
    state.counters["draw_calls"] = renderer.Stats().drawCalls;
    state.counters["instances"] = renderer.Stats().meshInstances;
}
BENCHMARK(BM_BuildQueue)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// `count` hit-point numbers of three characters over the world: gathered, then sorted far to
// near each frame (what the over-the-world label pass adds to building the queue).
void BM_OverlayLabels(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RenderQueue queue;
    queue.camera.position = {0, 18, -20};
    queue.camera.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(1, 0, 0));
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        queue.Clear();
        // Rows lie 1 unit apart but swing by up to 2, so labels overtake each other in depth and
        // the sort gets real work.
        for (int i = 0; i < count; ++i) {
            // Moving cubes: the order changes from frame to frame.
            const glm::vec3 at{float(i % 20) - 10.0f, 1.5f, float(i / 20) - 10.0f + std::sin(t + float(i)) * 2.0f};
            queue.BeginOverlayLabel(TextureId{1}, at);
            for (int g = 0; g < 3; ++g)
                queue.AddOverlayQuad(at + glm::vec3(0.3f * float(g), 0, 0), {0.3f, 0.5f}, glm::vec4(1), {0, 0}, {1, 1});
        }
        // Must follow the last label of the frame and come before the indices are read.
        queue.SortOverlay();
        benchmark::DoNotOptimize(queue.OverlayIndices().data());
    }
}
BENCHMARK(BM_OverlayLabels)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_GlFrame(benchmark::State& state) {
    // Must run before the window opens. The final 0 keeps a driver the caller has already chosen.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    // With vsync on, the swap could wait for the display and fps would measure its refresh rate.
    o.vsync = false;
    std::string error;
    auto window = GlWindow::Open(o, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Needs the window's GL context, so it is created after the window and, as a later local,
    // destroyed before it.
    auto renderer = GlRenderer::Create(error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    renderer->SetSurfaceSize(window->WindowSize(), window->DrawableSize());
    if (const char* s = std::getenv("QS_SHADOW_SIZE")) renderer->SetShadowMapSize(std::atoi(s));
    Scene scene(static_cast<int>(state.range(0)));
    // Only the variable's presence counts, so QS_NO_SHADOW=0 turns shadows off too.
    if (std::getenv("QS_NO_SHADOW")) scene.world.light.shadowStrength = 0.0f;
    scene.world.viewportSize = glm::vec2(window->WindowSize());
    using Clock = std::chrono::steady_clock;
    double submit = 0.0, wait = 0.0;
    for (auto _ : state) {
        // Stepping comes before the first clock reading and swapping after the last, so both count
        // towards fps but towards neither submit_us nor gpu_wait_us.
        scene.Step();
        const auto a = Clock::now();
        scene.world.BuildQueue(scene.queue);
        renderer->Render(scene.queue, nullptr);
        const auto b = Clock::now();
        // Blocks until the GL work is complete; without it the drawing cost would slip into the
        // swap or a later frame.
        glFinish();
        const auto c = Clock::now();
        window->SwapBuffers();
        submit += std::chrono::duration<double, std::micro>(b - a).count();
        wait += std::chrono::duration<double, std::micro>(c - b).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["submit_us"] = submit / n;
    state.counters["gpu_wait_us"] = wait / n;
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer->Stats().drawCalls;
}
// Wall time is used because time spent blocked in glFinish may not show as CPU time of this
// thread.
BENCHMARK(BM_GlFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
