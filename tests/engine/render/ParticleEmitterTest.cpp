/*
 * Steps particle emitters by hand with fixed time steps and checks how many particles live, when
 * an effect counts as playing, and where its particles end up. Most cases pin minimum and maximum
 * settings to one value, so counts and sizes can be predicted. Play starts emission, Update
 * advances it, and Submit hands the particles to a RenderQueue.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderQueue.h"

using engine::ParticleEmitter;
using engine::ParticleSettings;

namespace {

const glm::quat kIdentity(1, 0, 0, 0);

// The whole burst is due at time 0 and the cap is 100, so the count stays exact as long as the
// live bursts together fit under it.
ParticleSettings Burst(int count, float lifetime = 0.5f) {
    ParticleSettings s;
    s.duration = 0.2f;
    s.maxParticles = 100;
    s.bursts = {{0.0f, count}};
    s.lifetimeMin = s.lifetimeMax = lifetime;
    return s;
}

void Simulate(ParticleEmitter& e, float seconds, float dt = 0.01f) {
    // The margin absorbs rounding in the summed t: 0.3 s at 0.01 s takes 30 steps, not 31.
    for (float t = 0; t < seconds - 1e-6f; t += dt) e.Update(dt, {0, 0, 0}, kIdentity);
}

}  // namespace

TEST(ParticleEmitter, ABurstLivesItsLifetimeAndThenTheEffectEnds) {
    ParticleEmitter e(Burst(30));
    EXPECT_FALSE(e.IsPlaying());
    e.Play();
    e.Update(0.01f, {0, 0, 0}, kIdentity);
    EXPECT_EQ(e.ParticleCount(), 30);
    EXPECT_TRUE(e.IsPlaying());
    Simulate(e, 0.3f);
    EXPECT_EQ(e.ParticleCount(), 30);
    // The total is now 0.61 s, past the 0.5 s lifetime. At the previous check, 0.31 s, emission's
    // 0.2 s had ended but the particles were still alive.
    Simulate(e, 0.3f);
    EXPECT_EQ(e.ParticleCount(), 0);
    EXPECT_FALSE(e.IsPlaying());
}

TEST(ParticleEmitter, EmissionRateAndCapacity) {
    struct Case {
        float rate;
        int capacity;
        bool looping;
        float seconds;
        int expected;
    };
    const Case cases[] = {
        {100.0f, 1000, true, 0.5f, 50},  // rate × time
        {100.0f, 20, true, 0.5f, 20},    // never beyond capacity
        {100.0f, 1000, false, 3.0f, 100},  // a one-shot cycle of 1 s emits only during it
    };
    for (const Case& c : cases) {
        ParticleSettings s;
        s.duration = 1.0f;
        s.looping = c.looping;
        s.emissionRate = c.rate;
        s.maxParticles = c.capacity;
        // A lifetime longer than the longest run of 3 s means nothing dies, so the live count
        // equals the number emitted.
        s.lifetimeMin = s.lifetimeMax = 10.0f;
        ParticleEmitter e(s);
        e.Play();
        Simulate(e, c.seconds);
        // The tolerance of one allows for a particle falling just either side of the last step.
        EXPECT_NEAR(e.ParticleCount(), c.expected, 1) << c.rate << " " << c.capacity << " " << c.looping;
    }
}

TEST(ParticleEmitter, LoopingBurstsRepeatEveryCycle) {
    ParticleSettings s = Burst(5, 10.0f);
    s.looping = true;
    s.duration = 0.5f;
    ParticleEmitter e(s);
    e.Play();
    // Stopping at 1.2 s keeps clear of the bursts at 1.0 and 1.5 s, so rounding cannot change the
    // total of 3 × 5.
    Simulate(e, 1.2f);  // bursts at 0, 0.5, 1.0
    EXPECT_EQ(e.ParticleCount(), 15);
}

TEST(ParticleEmitter, StopKeepsOrClearsParticlesAndReachesChildrenOnRequest) {
    ParticleEmitter parent(Burst(10, 5.0f)), child(Burst(4, 5.0f));
    parent.AddChild(&child);

    parent.Play(false);
    Simulate(parent, 0.1f);
    Simulate(child, 0.1f);
    EXPECT_FALSE(child.IsPlaying());  // played without children
    EXPECT_EQ(child.ParticleCount(), 0);

    parent.Play(true);
    Simulate(parent, 0.1f);
    Simulate(child, 0.1f);
    // The first burst lives 5 s, so playing again adds 10 to the 10 still alive. The child got
    // only the second Play and holds 4.
    EXPECT_EQ(parent.ParticleCount(), 20);
    EXPECT_EQ(child.ParticleCount(), 4);

    parent.Stop(true, ParticleEmitter::StopBehavior::StopEmitting);
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(parent.ParticleCount(), 20);  // they fade out on their own
    EXPECT_EQ(child.ParticleCount(), 4);

    parent.Stop(true, ParticleEmitter::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent.ParticleCount(), 0);
    EXPECT_EQ(child.ParticleCount(), 0);
}

TEST(ParticleEmitter, UniformScaleScalesSizeAndReach) {
    auto measure = [](float scale) {
        ParticleSettings s = Burst(50, 1.0f);
        s.sizeMin = s.sizeMax = 0.5f;
        s.speedMin = s.speedMax = 2.0f;
        // Both runs use the same second argument, size and speed, so the scale is the only
        // difference between them.
        ParticleEmitter e(s, 99);
        e.SetScale(scale);
        e.Play();
        Simulate(e, 0.5f);
        float reach = 0.0f;
        for (const auto& p : e.Particles()) reach = std::max(reach, glm::length(p.position));
        return std::make_pair(e.Particles().front().size, reach);
    };
    const auto [size1, reach1] = measure(1.0f);
    const auto [size3, reach3] = measure(3.0f);
    EXPECT_FLOAT_EQ(size3, size1 * 3.0f);
    EXPECT_NEAR(reach3, reach1 * 3.0f, reach1 * 0.01f);
}

TEST(ParticleEmitter, WorldSpaceParticlesStayBehindAMovingEmitter) {
    ParticleSettings s = Burst(10, 5.0f);
    s.speedMin = s.speedMax = 0.0f;
    // With no speed and no radius, particles are born exactly at the emitter, so any later offset
    // comes from the emitter's own move.
    s.shapeRadius = 0.0f;
    ParticleEmitter world(s);
    s.worldSpace = false;
    ParticleEmitter local(s);
    for (ParticleEmitter* e : {&world, &local}) {
        e->Play();
        e->Update(0.01f, {0, 0, 0}, kIdentity);
        e->Update(0.01f, {10, 0, 0}, kIdentity);
    }
    engine::RenderQueue q;
    world.Submit(q);
    local.Submit(q);
    ASSERT_EQ(q.ParticleBatches().size(), 1u);
    const auto& ps = q.ParticleBatches()[0].particles;
    // Both emitters share one batch in submission order: the first ten are the world-space ones
    // left at x = 0, the last ten followed the emitter to x = 10.
    ASSERT_EQ(ps.size(), 20u);
    EXPECT_FLOAT_EQ(ps.front().positionSize.x, 0.0f);
    EXPECT_FLOAT_EQ(ps.back().positionSize.x, 10.0f);
}
