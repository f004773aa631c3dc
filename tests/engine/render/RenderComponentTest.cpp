// The render components inside a real World: they join and leave the render world with
// their object's life cycle, and draw what their state says.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/LabelTextSource.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/runtime/MainLoop.h"
#include "engine/runtime/NullBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Counts what it is asked to draw; every string becomes a 4:1 image.
class FakeText : public LabelTextSource {
public:
    int calls = 0;
    bool Rasterise(std::string_view, int pixelHeight, std::vector<std::uint8_t>& rgba, int& w, int& h) override {
        ++calls;
        h = pixelHeight;
        w = pixelHeight * 4;
        rgba.assign(static_cast<size_t>(w * h * 4), 255);
        return true;
    }
};

class RenderComponents : public ::testing::Test {
protected:
    RenderComponents() {
        renderWorld.Attach(world);
        renderWorld.textures = &textures;
        renderWorld.text = &text;
    }
    void Frames(int n) {
        NullBackend backend(1.0 / 60.0, n);
        RunMainLoop(world, backend);
    }
    const RenderQueue& Build() {
        // With no camera object the render world's own camera: back from the scene along -z,
        // so everything near the origin is in view.
        renderWorld.camera.position = {0, 0, -20};
        renderWorld.BuildQueue(queue);
        return queue;
    }
    std::size_t EffectIndices() {
        std::size_t n = 0;
        for (const auto& b : Build().EffectBatches()) n += b.indices.size();
        return n;
    }

    // Declared so the world goes first, as in the game: the scene, then the render world,
    // then the textures the atlas lives in.
    NullRenderer textures;
    FakeText text;
    RenderWorld renderWorld;
    World world;
    RenderQueue queue;
    std::shared_ptr<Mesh> cube = MeshFactory::Box();
};

}  // namespace

TEST(RenderWorldLifetime, ARenderWorldGoneBeforeItsSceneIsNotTouchedAgain) {
    auto world = std::make_unique<World>();
    auto renderWorld = std::make_unique<RenderWorld>();
    renderWorld->Attach(*world);
    GameObject* o = world->CreateObject("Cube");
    o->AddComponent<MeshRenderer>(MeshFactory::Box(), std::make_shared<Material>());
    o->AddComponent<Camera>();
    o->AddComponent<Light>();
    renderWorld.reset();
    EXPECT_EQ(RenderWorld::Of(*world), nullptr);
    o->SetActive(false);  // OnDisable must not reach the freed render world
    world.reset();
}

TEST_F(RenderComponents, MeshRenderersFollowTheirObjectsLifeCycle) {
    auto shared = std::make_shared<Material>();
    GameObject* a = world.CreateObject("A");
    a->AddComponent<MeshRenderer>(cube, shared);
    a->transform().SetPosition({3, 0, 0});
    GameObject* b = world.CreateObject("B");
    auto* rb = b->AddComponent<MeshRenderer>(cube, shared);
    EXPECT_EQ(Build().MeshInstanceCount(), 2u);
    EXPECT_FLOAT_EQ(queue.MeshBatches()[0].instances[0].model[3].x, 3.0f);

    b->SetActive(false);
    EXPECT_EQ(Build().MeshInstanceCount(), 1u);
    b->SetActive(true);
    rb->SetEnabled(false);
    EXPECT_EQ(Build().MeshInstanceCount(), 1u);
    rb->SetEnabled(true);
    world.Destroy(a);
    world.FlushDestroyed();
    EXPECT_EQ(Build().MeshInstanceCount(), 1u);
    EXPECT_EQ(renderWorld.SourceCount(), 1u);
}

TEST_F(RenderComponents, OwnMaterialsAreCopiesAndClonesGetTheirOwn) {
    auto shared = std::make_shared<Material>();
    shared->SetColor("_Color", {1, 1, 1, 1});
    GameObject* a = world.CreateObject("A");
    auto* ra = a->AddComponent<MeshRenderer>(cube, shared);
    GameObject* b = world.CreateObject("B");
    b->AddComponent<MeshRenderer>(cube, shared);
    ra->material().SetFloat("_EmissionRatio", 1.0f);
    EXPECT_FLOAT_EQ(shared->EmissionRatio(), 0.0f);

    GameObject* copy = world.Instantiate(*a);
    auto* rc = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(rc, nullptr);
    ASSERT_TRUE(rc->HasOwnMaterial());
    rc->material().SetFloat("_EmissionRatio", 0.5f);
    EXPECT_FLOAT_EQ(ra->material().EmissionRatio(), 1.0f);
    Build();
    ASSERT_EQ(queue.MeshInstanceCount(), 3u);
    float ratios = 0;
    for (const auto& i : queue.MeshBatches()[0].instances) ratios += i.emission.a;
    EXPECT_FLOAT_EQ(ratios, 1.5f);
}

TEST_F(RenderComponents, TheMainCameraAndLightWriteTheFrame) {
    GameObject* c = world.CreateObject("Camera");
    auto* cam = c->AddComponent<Camera>();
    c->transform().SetPosition({0, 10, -10});
    c->transform().LookAt({0, 0, 0});
    GameObject* l = world.CreateObject("Light");
    auto* light = l->AddComponent<Light>();
    light->intensity = 0.4f;
    light->shadowStrength = 0.3f;
    l->transform().SetEulerAngles({90, 0, 0});
    EXPECT_EQ(Camera::Main(world), cam);
    Build();
    EXPECT_EQ(queue.camera.position, glm::vec3(0, 10, -10));
    EXPECT_FLOAT_EQ(queue.light.intensity, 0.4f);
    EXPECT_FLOAT_EQ(queue.light.shadowStrength, 0.3f);
    EXPECT_NEAR(queue.light.Direction().y, -1.0f, 1e-4f);  // pitched 90° down
    const glm::vec3 centre = cam->WorldToViewportPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);

    // A shake moves the drawn view but not the camera's conversions.
    cam->ShakeOnce(5.0f, 10.0f, 0.0f, 1.0f);
    Frames(5);
    Build();
    EXPECT_NE(queue.camera.rotation, cam->View().rotation);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 0, 0}).x, 0.5f, 1e-4f);

    c->SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST_F(RenderComponents, ParticleSystemsPlayAndStopWithTheirChildren) {
    ParticleSettings s;
    s.bursts = {{0.0f, 10}};
    s.lifetimeMin = s.lifetimeMax = 5.0f;
    GameObject* root = world.CreateObject("Fx");
    auto* parent = root->AddComponent<ParticleSystem>(s);
    GameObject* childObject = world.CreateObject("Sparks", &root->transform());
    auto* child = childObject->AddComponent<ParticleSystem>(s);

    parent->Play(false);
    Frames(2);
    EXPECT_EQ(parent->ParticleCount(), 10);
    EXPECT_EQ(child->ParticleCount(), 0);
    parent->Play(true);
    Frames(2);
    EXPECT_EQ(child->ParticleCount(), 10);
    EXPECT_EQ(Build().ParticleBatches()[0].particles.size(), 30u);

    parent->StopEmitting(true);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(child->ParticleCount(), 10);
    parent->Stop(true);  // and clear
    EXPECT_EQ(child->ParticleCount(), 0);

    // An effect returned to its pool comes back empty.
    parent->Play(true);
    Frames(1);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(parent->ParticleCount(), 0);
    EXPECT_EQ(child->ParticleCount(), 0);
}

// An effect left idle (stopped, all particles gone) skips its updates; played again after
// its object moved, it emits where the object is now. In a world nobody draws it simulates
// nothing at all.
TEST_F(RenderComponents, IdleAndUndrawnParticleSystemsDoNoWork) {
    ParticleSettings s;
    s.bursts = {{0.0f, 5}};
    s.lifetimeMin = s.lifetimeMax = 0.1f;
    s.speedMin = s.speedMax = 0.0f;
    s.duration = 0.05f;
    s.shape = ParticleSettings::Shape::Point;
    s.worldSpace = true;
    GameObject* o = world.CreateObject("Fx");
    auto* fx = o->AddComponent<ParticleSystem>(s);
    fx->Play();
    Frames(1);
    EXPECT_EQ(fx->ParticleCount(), 5);
    Frames(12);
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_FALSE(fx->IsPlaying());

    o->transform().SetPosition({7.0f, 0.0f, -3.0f});
    Frames(3);
    fx->Play();
    Frames(1);
    ASSERT_EQ(fx->ParticleCount(), 5);
    for (const auto& p : fx->Emitter().Particles()) EXPECT_EQ(p.position, glm::vec3(7.0f, 0.0f, -3.0f));

    fx->Stop();
    renderWorld.drawn = false;
    fx->Play();
    Frames(3);
    EXPECT_EQ(fx->ParticleCount(), 0);
    for (const auto& batch : Build().ParticleBatches()) EXPECT_TRUE(batch.particles.empty());
}

TEST_F(RenderComponents, TrailsAndLinesDrawOnlyWhenTheyShouldAndTheBoltFlickers) {
    GameObject* o = world.CreateObject("Mover");
    auto* trail = o->AddComponent<TrailRenderer>();
    for (int i = 0; i < 5; ++i) {
        o->transform().SetPosition({float(i), 0, 0});
        Frames(1);
    }
    EXPECT_GT(EffectIndices(), 0u);
    trail->Hide();
    EXPECT_EQ(EffectIndices(), 0u);
    trail->Show();
    o->SetActive(false);
    o->SetActive(true);  // re-enabled elsewhere: no streak from the old place
    EXPECT_EQ(trail->Path().PointCount(), 0);

    GameObject* l = world.CreateObject("Bolt");
    auto* line = l->AddComponent<LineRenderer>();
    line->lightning = true;
    const glm::vec3 one[1] = {{0, 0, 0}};
    line->SetPositions(one, 1);
    Frames(1);
    trail->Hide();
    EXPECT_EQ(EffectIndices(), 0u);
    const glm::vec3 two[2] = {{0, 1, 0}, {5, 1, 0}};
    line->SetPositions(two, 2);
    Frames(1);
    EXPECT_GT(EffectIndices(), 0u);
    const std::vector<glm::vec3> before = line->Bolt().Points();
    Frames(10);
    EXPECT_NE(line->Bolt().Points(), before);
}

TEST_F(RenderComponents, LabelsRasteriseEachCharacterOnceAndScaleWithTheirObject) {
    GameObject* o = world.CreateObject("HP Text");
    o->transform().SetLocalScale(glm::vec3(0.1f));
    auto* label = o->AddComponent<TextLabel3D>();
    GameObject* o2 = world.CreateObject("HP Text 2");
    o2->transform().SetLocalScale(glm::vec3(0.1f));
    o2->transform().SetPosition({5, 0, 0});
    o2->AddComponent<TextLabel3D>()->SetText("21");
    label->SetText("120");
    Build();
    Build();
    EXPECT_EQ(text.calls, 3);  // '1', '2', '0', shared by both labels
    label->SetText("113");
    Build();
    EXPECT_EQ(text.calls, 4);  // only '3' is new
    EXPECT_EQ(textures.LiveTextureCount(), 1);  // one atlas for every label
    ASSERT_EQ(queue.OverlayRuns().size(), 1u);  // so all labels are one draw
    const auto& v = queue.OverlayVertices();
    ASSERT_EQ(v.size(), 4u * 5);
    // Base scale 0.1: one unit tall; the fake's characters are four times as wide as tall,
    // set side by side and centred on the object.
    float minX = 1e9f, maxX = -1e9f;
    for (size_t i = 0; i < 12; ++i) {  // the first label's three characters
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
    }
    EXPECT_NEAR(glm::distance(v[0].position, v[3].position), 1.0f, 1e-4f);
    EXPECT_NEAR(maxX - minX, 12.0f, 1e-3f);
    EXPECT_NEAR((maxX + minX) * 0.5f, 0.0f, 1e-3f);

    o->transform().SetLocalScale(glm::vec3(0.2f));  // a pop doubles it
    Build();
    const auto& v2 = queue.OverlayVertices();
    EXPECT_NEAR(glm::distance(v2[0].position, v2[3].position), 2.0f, 1e-4f);
}

// Numbers are drawn over the world with no depth test, so their order alone decides which
// one shows: far to near, whatever order the labels joined in and wherever the camera looks.
TEST_F(RenderComponents, LabelsAreDrawnFarToNearOverTheWorld) {
    struct Case {
        const char* name;
        glm::vec3 cameraPosition;
        glm::vec3 cameraEuler;  // degrees
    };
    const Case cases[] = {
        {"level", {0, 1, -20}, {0, 0, 0}},
        {"battle view from above", {0, 18, -14}, {52, 0, 0}},
        {"turned", {-20, 5, 0}, {10, 90, 0}},
    };
    // A stack and a row of cubes' numbers, added in no particular order.
    const glm::vec3 spots[] = {{0, 2.45f, 3}, {0, 1.45f, 3}, {4, 1.45f, -6}, {-3, 1.45f, 9}, {2, 3.45f, 0}};
    GameObject* cam = world.CreateObject("Camera");
    cam->AddComponent<Camera>();
    std::vector<GameObject*> labels;
    for (const glm::vec3& p : spots) {
        GameObject* o = world.CreateObject("HpText");
        o->transform().SetLocalScale(glm::vec3(0.1f));
        o->transform().SetPosition(p);
        o->AddComponent<TextLabel3D>()->SetText("88");
        labels.push_back(o);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam->transform().SetPosition(c.cameraPosition);
        cam->transform().SetRotation(Transform::EulerToQuat(c.cameraEuler));
        Build();
        EXPECT_TRUE(queue.EffectBatches().empty() || queue.EffectBatches()[0].indices.empty());
        ASSERT_EQ(queue.OverlayRuns().size(), 1u);
        const auto& idx = queue.OverlayIndices();
        const auto& v = queue.OverlayVertices();
        ASSERT_EQ(idx.size(), std::size(spots) * 2 * 6);  // two characters each
        // Each quad's centre lies on its label's anchor line; its depth must never rise.
        float last = 1e9f;
        const CameraView view = queue.camera;
        for (std::size_t q = 0; q < idx.size(); q += 6) {
            glm::vec3 centre(0.0f);
            for (int k = 0; k < 4; ++k) centre += v[idx[q] + k].position * 0.25f;
            const float depth = glm::dot(centre - view.position, view.Forward());
            EXPECT_LE(depth, last + 1e-3f) << "quad " << q / 6;
            last = depth;
        }
        // The nearest label is the last one drawn.
        float nearest = 1e9f;
        for (const glm::vec3& p : spots) nearest = std::min(nearest, glm::dot(p - view.position, view.Forward()));
        EXPECT_NEAR(last, nearest, 1e-3f);
    }
}
