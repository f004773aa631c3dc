// A warm battle allocates nothing: rented cubes, frames, hits that split and kill, effects,
// sounds and the end-of-battle reset all reuse what the pools and buffers already hold.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "BattleFixture.h"

namespace {
std::atomic<long> gAllocations{0};
}

// The replacement pairs malloc with free on purpose; the compiler cannot see that pairing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace qs::test {
namespace {

void PlayWave(BattleWorld& b) {
    b.flow->StageIndex = 3;
    b.flow->WaveIndex = 6;
    b.enemies->GenerateEnemyWave(6);
    for (int i = 0; i < 20; ++i) b.Cube(4, 10.0f, glm::vec3(float(i % 5), 0.0f, float(i / 5)), glm::vec3(1, 0, 0), 3.0f);
    b.Run(3.0f);
    for (int round = 0; round < 4; ++round) {
        b.HitAll(4.0f, glm::vec3(0.0f, 0.0f, 1.0f));
        b.Run(0.2f);
    }
    b.Run(1.0f);
    while (!b.enemies->EnemyList().empty()) {
        b.HitAll(1e6f, glm::vec3(1.0f, 0.0f, 0.0f));
        b.Frame();
    }
    b.Cube(2, 10.0f);
    b.enemies->EnemyReset();
}

TEST(BattleAllocation, WarmBattleAllocatesNothing) {
    BattleWorld b;
    PlayWave(b);  // warms pools, buffers, per-type caches and materials
    const long before = gAllocations.load();
    PlayWave(b);
    EXPECT_EQ(gAllocations.load() - before, 0);
}

}  // namespace
}  // namespace qs::test
