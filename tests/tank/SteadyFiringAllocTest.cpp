// Counts heap allocations while the gun fires steadily: once the pools are warm a salvo, the
// bullets' flight, their wall hits and their return to the pool must not allocate.
#include <gtest/gtest.h>

#include "scene/AllocationCounter.h"
#include "TankTestWorld.h"

namespace qs::test {
namespace {

TEST(SteadyFiring, AllocatesNothingOnceThePoolsAreWarm) {
    TankTestWorld w;
    w.tank->AddAbility(UserConfig::AbilityType::DoubleShot);
    w.tank->AddAbility(UserConfig::AbilityType::MultiShot);
    w.tank->AddAbility(UserConfig::AbilityType::PiercingShot);
    w.config.attackSpeed = 0.05f;
    // Targets in the line of fire, too tough to die, so hits and piercing run too.
    for (int i = 0; i < 5; ++i) w.Cube({0.0f, 0.0f, 3.0f + 2.0f * static_cast<float>(i)});
    w.tank->TankModel()->turretDirection = {0.0f, 0.0f, 1.0f};
    w.Gun().SetIsFireEnable(true);
    auto fireFor = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            w.Gun().Fire();
            w.Frames(1);
        }
    };
    fireFor(200);  // warm-up: every code path has run once
    const long before = engine::test::AllocationCount();
    fireFor(500);
    EXPECT_EQ(engine::test::AllocationCount() - before, 0);
    EXPECT_GT(w.Gun().shotCount, 100);
}

}  // namespace
}  // namespace qs::test
