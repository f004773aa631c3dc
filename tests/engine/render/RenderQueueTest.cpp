#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshFactory.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/null/NullRenderer.h"

using namespace engine;

namespace {

struct CubeSource : RenderSource {
    const Mesh* mesh;
    Material* material;
    glm::vec3 position;
    void Submit(RenderQueue& q) override { q.AddMesh(*mesh, *material, glm::translate(glm::mat4(1), position)); }
};

}  // namespace

TEST(RenderQueue, EqualMeshesShareOneInstancedDrawWhateverTheirCount) {
    const auto cube = MeshFactory::BevelledBox();
    const auto ball = MeshFactory::Sphere();
    Material red, blue;
    red.SetColor("_Color", {1, 0, 0, 1});
    blue.SetColor("_Color", {0, 0, 1, 1});
    NullRenderer renderer;
    for (int count : {10, 100, 1000}) {
        RenderQueue q;
        for (int i = 0; i < count; ++i) q.AddMesh(*cube, i % 2 ? red : blue, glm::mat4(1));
        q.AddMesh(*ball, red, glm::mat4(1));
        renderer.Render(q, nullptr);
        EXPECT_EQ(renderer.Stats().drawCalls, 2) << count;
        EXPECT_EQ(renderer.Stats().meshInstances, count + 1);
    }
    // Per-object colours travel with the instance, not the batch.
    RenderQueue q;
    q.AddMesh(*cube, red, glm::mat4(1));
    q.AddMesh(*cube, blue, glm::mat4(1));
    ASSERT_EQ(q.MeshBatches().size(), 1u);
    EXPECT_EQ(q.MeshBatches()[0].instances[1].color, glm::vec4(0, 0, 1, 1));
    // A different texture or blending is a different draw.
    Material glass;
    glass.SetBlendMode(Material::Blend::Alpha);
    q.AddMesh(*cube, glass, glm::mat4(1));
    EXPECT_EQ(q.MeshBatches().size(), 2u);
}

TEST(RenderWorld, SourcesJoinAndLeaveInAnyOrder) {
    const auto cube = MeshFactory::Box();
    Material m;
    CubeSource a, b, c;
    for (CubeSource* s : {&a, &b, &c}) {
        s->mesh = cube.get();
        s->material = &m;
    }
    a.position = {1, 0, 0};
    b.position = {2, 0, 0};
    c.position = {3, 0, 0};
    RenderWorld world;
    world.camera.position = {2, 0, -10};  // looking along +z at the three
    world.Add(a);
    world.Add(b);
    world.Add(c);
    world.Add(b);  // twice: still once
    EXPECT_EQ(world.SourceCount(), 3u);
    world.Remove(a);  // the last one takes its place
    world.Remove(a);  // not registered: nothing
    EXPECT_FALSE(world.Contains(a));
    EXPECT_TRUE(world.Contains(b));
    EXPECT_TRUE(world.Contains(c));
    RenderQueue q;
    world.BuildQueue(q);
    ASSERT_EQ(q.MeshInstanceCount(), 2u);
    float sum = 0;
    for (const auto& i : q.MeshBatches()[0].instances) sum += i.model[3].x;
    EXPECT_FLOAT_EQ(sum, 5.0f);
    world.Remove(c);
    world.Remove(b);
    EXPECT_EQ(world.SourceCount(), 0u);
}

TEST(NullRenderer, HandsOutAndReusesTextureIds) {
    NullRenderer r;
    const std::uint8_t px[4] = {1, 2, 3, 4};
    const TextureId a = r.Create(1, 1, px), b = r.Create(1, 1, px);
    EXPECT_NE(a.value, 0u);
    EXPECT_NE(a.value, b.value);
    r.Release(a);
    r.Release(a);          // twice is harmless
    r.Release(TextureId{});  // the white texture stays
    EXPECT_TRUE(r.IsLive(TextureId{}));
    EXPECT_FALSE(r.IsLive(a));
    EXPECT_EQ(r.LiveTextureCount(), 1);
    EXPECT_EQ(r.Create(1, 1, px).value, a.value);
}

// Copies the camera cannot see are left out; a solid caster out of view but inside the shadow
// map's box still goes to the shadow pass, since its shadow may fall into view. Without
// BeginCulling everything is kept.
TEST(RenderQueue, CopiesOutOfViewAreLeftOutUnlessTheirShadowCanShow) {
    const auto cube = MeshFactory::Box();
    Material solid, glass, unlit;
    glass.SetBlendMode(Material::Blend::Alpha);
    unlit.SetUnlit(true);
    struct Case {
        const char* what;
        glm::vec3 at;
        const Material* material;
        bool casts;
        int drawn, shadowOnly;
    };
    const Case cases[] = {
        {"in view", {0, 0, 10}, &solid, true, 1, 0},
        {"in view at the edge, partly out", {0, 5.9f, 10}, &solid, true, 1, 0},
        {"behind the camera, in the shadow box", {0, 0, -8}, &solid, true, 0, 1},
        {"behind the camera, casting nothing", {0, 0, -8}, &solid, false, 0, 0},
        {"behind the camera, see-through", {0, 0, -8}, &glass, true, 0, 0},
        {"behind the camera, unlit", {0, 0, -8}, &unlit, true, 0, 0},
        {"behind the camera, out of the shadow box", {0, 0, -80}, &solid, true, 0, 0},
        {"far to the side", {200, 0, 10}, &solid, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderQueue q;
        q.camera.position = {0, 0, 0};  // looking along +z, 60 degrees high
        q.light.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // straight down
        q.shadowCenter = {0, 0, 0};
        q.shadowExtent = 20.0f;
        q.BeginCulling();
        q.AddMesh(*cube, *c.material, glm::translate(glm::mat4(1), c.at), c.casts);
        std::size_t drawn = 0, shadowOnly = 0;
        for (const MeshBatch& b : q.MeshBatches()) {
            drawn += b.instances.size();
            shadowOnly += b.shadowOnly.size();
        }
        EXPECT_EQ(drawn, static_cast<std::size_t>(c.drawn));
        EXPECT_EQ(shadowOnly, static_cast<std::size_t>(c.shadowOnly));
        // The same without culling: always drawn.
        q.Clear();
        q.AddMesh(*cube, *c.material, glm::translate(glm::mat4(1), c.at), c.casts);
        EXPECT_EQ(q.MeshInstanceCount(), 1u);
    }
}

// While culling, a copy whose bounds would be under kLodPixels across is batched as the mesh's
// lighter version; a near one, one without culling and a mesh with no lighter version are
// batched as themselves. A unit sphere's bounds are sqrt(3) across: at 720 pixels high and 60
// degrees, 32 pixels is about 34 units away.
TEST(RenderQueue, ASmallFarCopyIsBatchedAsItsMeshsLighterVersion) {
    const auto sphere = MeshFactory::Sphere(8, 12);
    const auto box = MeshFactory::Box();
    ASSERT_TRUE(sphere->Lod());
    Material solid;
    struct Case {
        const char* what;
        const Mesh* mesh;
        float distance;
        bool culling;
        const Mesh* batched;
    };
    const Case cases[] = {
        {"near", sphere.get(), 10.0f, true, sphere.get()},
        {"just nearer than the limit", sphere.get(), 32.0f, true, sphere.get()},
        {"just farther than the limit", sphere.get(), 36.0f, true, sphere->Lod().get()},
        {"far", sphere.get(), 200.0f, true, sphere->Lod().get()},
        {"far, without culling", sphere.get(), 200.0f, false, sphere.get()},
        {"far, no lighter version", box.get(), 200.0f, true, box.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderQueue q;
        q.camera.viewportSize = {1280.0f, 720.0f};  // looking along +z, 60 degrees high
        if (c.culling) q.BeginCulling();
        q.AddMesh(*c.mesh, solid, glm::translate(glm::mat4(1), glm::vec3(0, 0, c.distance)));
        ASSERT_EQ(q.MeshInstanceCount(), 1u);
        for (const MeshBatch& b : q.MeshBatches()) {
            if (!b.instances.empty()) {
                EXPECT_EQ(b.mesh, c.batched);
            }
        }
    }
}
