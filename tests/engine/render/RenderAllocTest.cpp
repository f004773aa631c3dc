// A steady frame of the 3D pass allocates nothing: builds a busy scene, lets every buffer
// grow during warm-up frames, then counts heap allocations over further frames.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/LightningBolt.h"
#include "engine/render/LinePath.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TrailPath.h"
#include "engine/render/null/NullRenderer.h"

namespace {
// Atomic, because operator new may be called from any thread.
std::atomic<long> allocations{0};
}

// The replacements pair malloc with free; GCC cannot see that across the inlined pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    // This replaces operator new for the whole program, so a second definition elsewhere in the
    // same binary would clash. The count covers everything allocated through it, not just
    // rendering.
    ++allocations;
    // malloc(0) may return null, which would be taken for running out of memory; asking for one
    // byte avoids that.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

namespace {

struct Cube : RenderSource {
    // Not owned: the test's shared pointer must keep the mesh alive while cubes are submitted.
    const Mesh* mesh = nullptr;
    Material material;
    glm::mat4 model{1.0f};
    void Submit(RenderQueue& q) override { q.AddMesh(*mesh, material, model); }
};

struct Effects : RenderSource {
    ParticleEmitter sparks;
    TrailPath trail;
    LinePath line;
    // Not submitted itself; each frame its points are copied into the line, which draws them.
    LightningBolt bolt;
    void Submit(RenderQueue& q) override {
        sparks.Submit(q);
        trail.Submit(q);
        line.Submit(q);
    }
};

}  // namespace

TEST(RenderAllocation, ASteadyFrameAllocatesNothing) {
    const auto mesh = MeshFactory::BevelledBox();
    RenderWorld world;
    // High above the 25 x 20 field of cubes, looking straight down: all of them in view.
    world.camera.position = {12, 40, 10};
    world.camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    // Sized once, because the world is given references to the elements and growing the vector
    // would move them.
    std::vector<Cube> cubes(500);
    for (size_t i = 0; i < cubes.size(); ++i) {
        cubes[i].mesh = mesh.get();
        // Index 499 lands at column 24, row 19, the far corner of the field.
        cubes[i].model = glm::translate(glm::mat4(1), glm::vec3(float(i % 25), 0.5f, float(i / 25)));
        world.Add(cubes[i]);
    }
    Effects fx;
    ParticleSettings s;
    s.looping = true;
    // Ten particles a frame are due, so the cap of 300 can be reached after 30 frames, well within
    // the warm-up.
    s.emissionRate = 600.0f;
    s.maxParticles = 300;
    fx.sparks.Configure(s);
    fx.sparks.Play();
    world.Add(fx);
    NullRenderer renderer;
    RenderQueue queue;
    float t = 0.0f;
    auto frame = [&] {
        t += 1.0f / 60.0f;
        for (Cube& c : cubes) c.material.SetFloat("_EmissionRatio", std::fmod(t, 1.0f));
        fx.sparks.Update(1.0f / 60.0f, {0, 1, 0}, glm::quat(1, 0, 0, 0));
        fx.trail.Update(1.0f / 60.0f, {std::sin(t) * 5.0f, 0.5f, std::cos(t) * 5.0f});
        fx.bolt.SetEnds({0, 1, 0}, {std::sin(t) * 4.0f, 1.0f, 4.0f});
        fx.bolt.Update(1.0f / 60.0f);
        // Must follow the bolt's update, or the line would show the previous frame's points.
        fx.line.SetPositions(fx.bolt.Points().data(), static_cast<int>(fx.bolt.Points().size()));
        world.BuildQueue(queue);
        renderer.Render(queue, nullptr);
    };
    for (int i = 0; i < 120; ++i) frame();
    // Read after the 120 warm-up frames, so buffers that grew during those two simulated seconds
    // are not counted.
    const long before = allocations.load();
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(allocations.load() - before, 0);
    // These totals show the measured frames really drew the full scene; an empty frame would also
    // allocate nothing.
    EXPECT_EQ(renderer.Stats().meshInstances, 500);
    EXPECT_EQ(renderer.Stats().particles, 300);
}
