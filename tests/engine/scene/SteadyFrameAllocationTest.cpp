// Counts heap allocations (AllocationCounter.cpp replaces the global operator new): a warm, steady frame (moving
// trigger bodies, behaviours, sequences, looping tweens, pooled objects rented and returned)
// must allocate nothing, or battles stutter on phones.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerWorld.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/Pool.h"
#include "scene/TestWorld.h"

#include "scene/AllocationCounter.h"

namespace engine {
namespace {

// Circles around where it started (a bounded, repeating scene) and spins.
class Spinner : public Behaviour {
public:
    int hits = 0;
    void FixedUpdate() override {
        auto* body = gameObject().GetComponent<Rigidbody>();
        const glm::vec3 v = body->velocity();
        const float turn = 3.0f * world().time().deltaTime;  // radians per step
        body->SetVelocity({v.x * std::cos(turn) - v.z * std::sin(turn), 0, v.x * std::sin(turn) + v.z * std::cos(turn)});
    }
    void Update() override { transform().Rotate({0, 90.0f * world().time().deltaTime, 0}); }
    void OnTriggerEnter(Collider&) override { ++hits; }
    void OnTriggerStay(Collider&) override { ++hits; }
    void OnTriggerExit(Collider&) override { ++hits; }
};

class Shot : public Behaviour {};

class Gun : public Behaviour {
public:
    Pool<Shot>* pool = nullptr;
    Shot* flying[4] = {};
    int next = 0;
    void FixedUpdate() override {
        if (flying[next]) pool->Release(flying[next]);
        flying[next] = pool->Get();
        flying[next]->transform().SetPosition({float(next), 0, 0});
        next = (next + 1) % 4;
    }
};

Routine Heartbeat(int& beats) {
    for (;;) {
        co_await WaitFrame();
        ++beats;
        co_await WaitSeconds(0.05f);
    }
}

TEST(SteadyFrame, AllocatesNothingOnceWarm) {
    World world;
    test::Frames frames(world, 1.0 / 60.0);
    Random& r = world.random();
    for (int i = 0; i < 200; ++i) {
        GameObject* o = world.CreateObject("cube");
        o->transform().SetPosition({r.Range(-10.0f, 10.0f), 0, r.Range(-10.0f, 10.0f)});
        auto* c = o->AddComponent<Collider>();
        if (i % 2) c->SetCircle(0.6f);
        else c->SetRotatedBox({1.0f, 1.0f});
        o->AddComponent<Rigidbody>()->SetVelocity({r.Range(-3.0f, 3.0f), 0, r.Range(-3.0f, 3.0f)});
        o->AddComponent<Spinner>();
        // Bounce back and forth forever so the set of overlaps keeps changing.
        world.tweens().Scale(o->transform(), glm::vec3(1.5f), 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    GameObject* shotTemplate = world.CreateObject("shot");
    shotTemplate->SetActive(false);
    shotTemplate->AddComponent<Collider>()->SetCircle(0.2f);
    Shot* proto = shotTemplate->AddComponent<Shot>();
    Pool<Shot> pool(world, *proto);
    pool.Warm(8);
    auto* gun = world.CreateObject("gun")->AddComponent<Gun>();
    gun->pool = &pool;
    int beats = 0;
    gun->StartRoutine(Heartbeat(beats));

    frames.Run(240);  // warm: a few turns, every buffer at its working size
    const long before = test::AllocationCount();
    const int beatsBefore = beats;
    frames.Run(300);
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_GT(beats, beatsBefore) << "the sequence kept running";
    EXPECT_GT(world.triggers().colliderCount(), 200u);
}

}  // namespace
}  // namespace engine
