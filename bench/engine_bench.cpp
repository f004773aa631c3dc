// Engine benchmarks: the frame loop's cost per active behaviour, the trigger pass over
// moving colliders, and a durable settings flush. Figures go to BENCHMARKS.md.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/io/Log.h"
#include "engine/io/Settings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerWorld.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

// What a typical game behaviour does each frame: read time, move its transform a little.
class Mover : public Behaviour {
public:
    float phase = 0.0f;
    void Update() override {
        phase += world().time().deltaTime;
        transform().SetLocalPosition({std::sin(phase), 0.0f, std::cos(phase)});
    }
};

void BM_FrameLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    NullBackend backend(1.0 / 60.0);
    for (int i = 0; i < count; ++i) world.CreateObject("mover")->AddComponent<Mover>()->phase = float(i);
    for (int i = 0; i < 10; ++i) RunFrame(world, backend);
    for (auto _ : state) RunFrame(world, backend);
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_behaviour"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}
BENCHMARK(BM_FrameLoop)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Keeps its body inside the arena by reflecting the velocity at the walls, like the cubes.
class Bouncer : public Behaviour {
public:
    Rigidbody* body = nullptr;
    float half = 10.0f;
    void FixedUpdate() override {
        const glm::vec3 p = transform().position();
        glm::vec3 v = body->velocity();
        if ((p.x > half && v.x > 0) || (p.x < -half && v.x < 0)) v.x = -v.x;
        if ((p.z > half && v.z > 0) || (p.z < -half && v.z < 0)) v.z = -v.z;
        body->SetVelocity(v);
    }
};

// `count` colliders (a third each circles, boxes, turned boxes, about 1 unit across), each
// with a velocity of up to 4 units/s, in an arena of `area` square units per collider:
// 10 leaves about a fifth of them touching another (a busy battle), 2.5 about four fifths.
struct Arena {
    World world;
    float half = 0;
    std::vector<Transform*> transforms;
    std::vector<glm::vec3> velocities;
    std::vector<Rigidbody*> bodies;

    Arena(int count, bool withBodies, float area = 10.0f) {
        half = 0.5f * std::sqrt(count * area);
        Random& r = world.random();
        for (int i = 0; i < count; ++i) {
            GameObject* o = world.CreateObject("c");
            o->transform().SetPosition({r.Range(-half, half), 0.0f, r.Range(-half, half)});
            o->transform().SetLocalEulerAngles({0.0f, r.Range(0.0f, 360.0f), 0.0f});
            auto* c = o->AddComponent<Collider>();
            if (i % 3 == 0) c->SetCircle(0.5f);
            if (i % 3 == 1) c->SetBox({1.0f, 1.0f});
            if (i % 3 == 2) c->SetRotatedBox({1.2f, 0.8f});
            const glm::vec3 v(r.Range(-4.0f, 4.0f), 0.0f, r.Range(-4.0f, 4.0f));
            transforms.push_back(&o->transform());
            velocities.push_back(v);
            if (withBodies) {
                auto* body = o->AddComponent<Rigidbody>();
                body->SetVelocity(v);
                auto* b = o->AddComponent<Bouncer>();
                b->body = body;
                b->half = half;
            }
        }
        world.triggers().SetCellSize(2.0f);
    }
    // Moves every collider one step, bouncing off the walls.
    void Move(float dt) {
        for (std::size_t i = 0; i < transforms.size(); ++i) {
            glm::vec3 p = transforms[i]->localPosition() + velocities[i] * dt;
            if (p.x > half || p.x < -half) velocities[i].x = -velocities[i].x;
            if (p.z > half || p.z < -half) velocities[i].z = -velocities[i].z;
            transforms[i]->SetLocalPosition(p);
        }
    }
};

// The trigger pass over moving colliders: each iteration moves all of them (so every
// transform is re-placed), then runs the pass with its enter/stay/exit calls.
void BM_TriggerPass(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)), false, static_cast<float>(state.range(1)) / 10.0f);
    for (int i = 0; i < 50; ++i) {
        arena.Move(0.02f);
        arena.world.triggers().Step();
    }
    for (auto _ : state) {
        arena.Move(0.02f);
        arena.world.triggers().Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["pairs"] = static_cast<double>(arena.world.triggers().pairCount());
}
// Arguments: colliders, tenths of a square unit per collider.
BENCHMARK(BM_TriggerPass)
    ->Args({200, 100})
    ->Args({1000, 100})
    ->Args({5000, 100})
    ->Args({1000, 25})
    ->Unit(benchmark::kMicrosecond);

// A whole physics step of the same scene driven by the engine: a FixedUpdate per collider
// (the walls), rigid-body integration, then the trigger pass.
void BM_PhysicsStep(benchmark::State& state) {
    Arena arena(static_cast<int>(state.range(0)), true);
    World& world = arena.world;
    for (int i = 0; i < 50; ++i) {
        world.BeginFrame(0.02);
        world.StepFixed();
    }
    for (auto _ : state) {
        world.BeginFrame(0.02);
        world.StepFixed();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The trigger pass alone over the same scene standing still (placement, grid, diff).
void BM_TriggerPassStatic(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    const float half = 0.5f * std::sqrt(count * 2.5f);
    Random& r = world.random();
    for (int i = 0; i < count; ++i) {
        GameObject* o = world.CreateObject("c");
        o->transform().SetPosition({r.Range(-half, half), 0.0f, r.Range(-half, half)});
        auto* c = o->AddComponent<Collider>();
        c->SetCircle(0.5f);
    }
    world.triggers().Step();
    for (auto _ : state) world.triggers().Step();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TriggerPassStatic)->Arg(1000)->Unit(benchmark::kMicrosecond);

// SetString of a 4 KB record, then a durable Flush, on the disk of the working folder.
void BM_SettingsFlush(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    const auto file = std::filesystem::current_path() / ("bench-settings-" + std::to_string(::getpid()) + ".db");
    {
        Settings settings(file);
        const std::string record(4096, 'A');
        int n = 0;
        for (auto _ : state) {
            settings.SetString("GameData", record);
            settings.SetInt("Counter", ++n);
            if (!settings.Flush()) state.SkipWithError("flush failed");
        }
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}
BENCHMARK(BM_SettingsFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
