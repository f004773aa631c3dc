// Cost of the battle's enemy side: physics steps and frames with a full field of cubes, and a
// weapon-style scan of the enemy list. Run: build/release/bench/qs_battle_bench
#include <benchmark/benchmark.h>

#include <cmath>

#include "BattleFixture.h"

namespace {

using qs::test::BattleWorld;

// 150 active cubes of mixed tiers spread over the field, moving and bouncing.
void Populate(BattleWorld& b, int count) {
    engine::Random& r = b.world.random();
    for (int i = 0; i < count; ++i) {
        const float angle = r.Range(0.0f, 6.2831853f);
        const glm::vec3 pos(r.Range(-13.0f, 13.0f), 0.0f, r.Range(-10.0f, 10.0f));
        b.Cube(1 + i % 4, 1e9f, pos, glm::vec3(std::cos(angle), 0.0f, std::sin(angle)), 4.0f);
    }
}

// One physics step (every cube's FixedUpdate: position cache, wall bounce; the trigger pass).
void BM_PhysicsStep(benchmark::State& state) {
    BattleWorld b;
    Populate(b, static_cast<int>(state.range(0)));
    b.Run(0.5f);
    for (auto _ : state) {
        b.world.BeginFrame(b.world.time().fixedDeltaTime);
        while (b.world.StepFixed()) {
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PhysicsStep)->Arg(150);

// One 60 fps frame: physics steps, frame updates (movement, timers, tint), late updates.
void BM_Frame(benchmark::State& state) {
    BattleWorld b;
    Populate(b, static_cast<int>(state.range(0)));
    b.Run(0.5f);
    for (auto _ : state) b.Frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Frame)->Arg(150);

// A weapon's scan: snapshot the list and test every enemy's square against one point.
void BM_SnapshotScan(benchmark::State& state) {
    BattleWorld b;
    Populate(b, static_cast<int>(state.range(0)));
    const glm::vec3 probe(1.0f, 0.0f, 1.0f);
    for (auto _ : state) {
        int overlaps = 0;
        for (qs::EnemyController* e : qs::EnemyListSnapshot(*b.enemies)) {
            const glm::vec3& p = e->CurrentPosition();
            if (e->IsEnabled && std::fabs(p.x - probe.x) < e->EnemySize() && std::fabs(p.z - probe.z) < e->EnemySize())
                ++overlaps;
        }
        benchmark::DoNotOptimize(overlaps);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SnapshotScan)->Arg(150);

// A whole wave's worth of destruction: 40 tier-4 cubes split down to 320 pieces and die.
void BM_SplitAndDestroyWave(benchmark::State& state) {
    BattleWorld b;
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) b.Cube(4, 10.0f, glm::vec3(float(i % 10) - 5.0f, 0.0f, float(i / 10) - 2.0f));
        while (!b.enemies->EnemyList().empty()) b.HitAll(100.0f, glm::vec3(0.0f, 0.0f, 1.0f));
    }
    state.SetItemsProcessed(state.iterations() * 40 * 15);
}
BENCHMARK(BM_SplitAndDestroyWave);

}  // namespace

BENCHMARK_MAIN();
