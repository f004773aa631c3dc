/*
 * Builds a self-running showcase of the engine: bouncing cubes with hit points, sparks, a
 * fountain, a glowing orbiter tied to a pylon by lightning, a swaying camera and changing light.
 * Build creates the objects once and links the behaviours by raw pointers, so the objects pointed
 * at must live as long as the behaviours that use them. From then on the behaviours run by
 * themselves: cubes and orbiter move in Update, labels, camera and light in LateUpdate. Build and
 * the later hits draw from the same seeded random stream of the world.
 */
#include "app/demo/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/TweenRunner.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace qs::app {
namespace {

using engine::GameObject;
using engine::Material;
using engine::World;

// Battlefield half-size (x, z) in world units.
constexpr float kFieldX = 13.0f;
constexpr float kFieldZ = 10.0f;

// Hit-point colours from weakest to strongest, as the waves show them.
const glm::vec4 kTierColors[] = {
    {0.30f, 0.78f, 0.40f, 1.0f}, {0.25f, 0.60f, 0.95f, 1.0f}, {0.95f, 0.78f, 0.20f, 1.0f},
    {0.95f, 0.45f, 0.20f, 1.0f}, {0.85f, 0.22f, 0.30f, 1.0f}, {0.62f, 0.35f, 0.90f, 1.0f},
};
// Follows the table, so a colour added there adds a tier, and with it a higher range of hit
// points.
constexpr int kTierCount = sizeof(kTierColors) / sizeof(kTierColors[0]);

std::shared_ptr<Material> MakeMaterial(const char* name, glm::vec4 color) {
    auto m = std::make_shared<Material>(name);
    m->SetColor("_Color", color);
    return m;
}

// Moves every cube: bouncing off the walls, a little hop, emission flashes that fade, and
// now and then a "hit" on a labelled cube that pops its number.
class DemoCubes : public engine::Behaviour {
public:
    // The pointers don't own anything. label stays null for cubes beyond the label count, and hp
    // then stays at its starting value.
    struct Cube {
        engine::Transform* transform = nullptr;
        engine::MeshRenderer* renderer = nullptr;
        engine::TextLabel3D* label = nullptr;
        glm::vec3 velocity{0.0f};
        float size = 1.0f;
        float flash = 0.0f;  // emission ratio, decays to 0
        float phase = 0.0f;
        int hp = 0;
    };
    std::vector<Cube> cubes;
    engine::ParticleSystem* hitSparks = nullptr;
    float hitTimer = 0.0f;

    void Update() override {
        const float dt = world().time().deltaTime;
        const float t = static_cast<float>(world().time().time);
        for (Cube& c : cubes) {
            glm::vec3 p = c.transform->position();
            p += c.velocity * dt;
            // The limit leaves room for half the cube: one of size 0.6 turns at x = 12.7, where
            // its side meets the wall at 13.
            const float hx = kFieldX - c.size * 0.5f, hz = kFieldZ - c.size * 0.5f;
            if (p.x < -hx || p.x > hx) {
                c.velocity.x = -c.velocity.x;
                // Put back on the limit, or a cube that overshot could still be outside in the
                // next frame and be turned round again, towards the wall.
                p.x = glm::clamp(p.x, -hx, hx);
            }
            if (p.z < -hz || p.z > hz) {
                c.velocity.z = -c.velocity.z;
                p.z = glm::clamp(p.z, -hz, hz);
            }
            // Height is computed from the clock, not added up, so it cannot drift. The absolute
            // sine keeps the hop upward: a cube of size 1 has its centre between 0.5 and 0.85 and
            // never sinks into the ground.
            p.y = c.size * 0.5f + std::abs(std::sin(t * 2.5f + c.phase)) * 0.35f * c.size;
            c.transform->SetPosition(p);
            if (c.flash > 0.0f) {
                // A full flash fades in 0.4 seconds. The clamp makes the last value written
                // exactly 0, after which the material is left alone.
                c.flash = std::max(0.0f, c.flash - dt * 2.5f);
                c.renderer->material().SetFloat("_EmissionRatio", c.flash);
            }
        }
        hitTimer -= dt;
        if (hitTimer <= 0.0f && !cubes.empty()) {
            // Set rather than added to, so a long frame brings one hit and not a burst of them to
            // catch up.
            hitTimer = 0.12f;
            // The index relies on Range leaving out its upper bound for whole numbers.
            Hit(cubes[static_cast<size_t>(world().random().Range(0, static_cast<int>(cubes.size())))]);
        }
    }

    void Hit(Cube& c) {
        c.flash = 1.0f;
        // Written through material() and not the shared one, so this cube flashes without the rest
        // of its tier.
        c.renderer->material().SetFloat("_EmissionRatio", 1.0f);
        if (hitSparks) {
            // One particle system serves all cubes: it is moved to the top of the cube just hit
            // and started there.
            hitSparks->transform().SetPosition(c.transform->position() + glm::vec3(0, c.size * 0.5f, 0));
            hitSparks->Play();
        }
        if (c.label) {
            // Counts down by 7 without reaching 0: 8 becomes 1, while 7 or less starts again at
            // 900 or more.
            c.hp = c.hp > 7 ? c.hp - 7 : 900 + world().random().Range(0, 100);
            char text[16];
            std::snprintf(text, sizeof text, "%d", c.hp);
            c.label->SetText(text);
            // The pop: from a bigger scale back to the base 0.1.
            engine::Transform& lt = c.label->transform();
            // The same cube can be hit again within the 0.35 seconds of the pop; the old tween has
            // to go first, or two would write the same scale.
            world().tweens().Kill(&lt);
            lt.SetLocalScale(glm::vec3(0.16f));
            world().tweens().Scale(lt, glm::vec3(0.1f), 0.35f).SetEase(engine::Ease::OutBack);
        }
    }
};

// Keeps labels above their cubes without parenting them (a parent's scale would scale the text).
class DemoLabelFollow : public engine::Behaviour {
public:
    engine::Transform* target = nullptr;
    float height = 1.0f;
    // The height is added in world space, so the label stays upright above the cube whatever way
    // the cube is turned.
    void LateUpdate() override {
        if (target) transform().SetPosition(target->position() + glm::vec3(0, height, 0));
    }
};

// A point that circles the field, leaving a trail, with a lightning bolt from a pylon.
class DemoOrbiter : public engine::Behaviour {
public:
    float radius = 7.0f;
    float speed = 0.9f;
    engine::LineRenderer* bolt = nullptr;
    glm::vec3 pylonTop{0.0f};
    // The path is an ellipse, 7 units wide to each side in x and 4.9 in z, well inside the walls.
    // One lap takes about 7 seconds, with three bobs between heights 0.8 and 1.6.
    void Update() override {
        const float t = static_cast<float>(world().time().time) * speed;
        const glm::vec3 p(std::cos(t) * radius, 1.2f + 0.4f * std::sin(t * 3.0f), std::sin(t) * radius * 0.7f);
        transform().SetPosition(p);
        if (bolt) {
            // Both ends are given again each frame because the orbiter's end moves while the
            // pylon's stays.
            const glm::vec3 ends[2] = {pylonTop, p};
            bolt->SetPositions(ends, 2);
        }
    }
};

// Sways the camera gently and shakes it every few seconds; blends the light between a
// warm morning and a white noon.
class DemoDirector : public engine::Behaviour {
public:
    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
    glm::vec3 basePosition{6.0f, 23.0f, -21.0f};
    glm::vec3 lookAt{6.0f, 0.0f, -1.5f};
    float shakeTimer = 2.0f;
    void LateUpdate() override {
        const float t = static_cast<float>(world().time().time);
        if (camera) {
            engine::Transform& ct = camera->transform();
            // Aimed right of the field's centre: the UI panel covers the window's right side.
            const glm::vec3 sway(std::sin(t * 0.3f) * 2.0f, 0.0f, 0.0f);
            // Position and target get the same offset, so the camera slides up to 2 units sideways
            // without turning.
            ct.SetPosition(basePosition + sway);
            ct.LookAt(lookAt + sway);
            shakeTimer -= world().time().deltaTime;
            if (shakeTimer <= 0.0f) {
                // The first shake comes after 2 seconds, the later ones about 4 seconds apart.
                shakeTimer = 4.0f;
                camera->ShakeOnce(3.0f, 10.0f, 0.0f, 0.6f);
            }
        }
        if (light) {
            // One blend value from 0 to 1 drives colour, strength, ambient light and angle, so
            // they stay in step. It starts at 0.5 and takes about 31 seconds to go round.
            const float k = 0.5f + 0.5f * std::sin(t * 0.2f);
            light->color = glm::mix(glm::vec3(1.0f, 0.8f, 0.6f), glm::vec3(1.0f, 0.97f, 0.92f), k);
            light->intensity = glm::mix(0.85f, 1.1f, k);
            light->ambientColor = glm::mix(glm::vec3(0.32f, 0.30f, 0.36f), glm::vec3(0.36f, 0.40f, 0.47f), k);
            // The pitch runs from 38 to 55 degrees and the yaw from -35 to -15, so the shadows
            // shorten as the light whitens.
            light->transform().SetEulerAngles(glm::vec3(glm::mix(38.0f, 55.0f, k), -35.0f + 20.0f * k, 0.0f));
        }
    }
};

engine::ParticleSettings SparkSettings() {
    engine::ParticleSettings s;
    s.duration = 0.3f;
    // Room for two full bursts of 24 at once, since hits follow each other faster than sparks die.
    s.maxParticles = 60;
    s.bursts = {{0.0f, 24}};
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.7f;
    s.speedMin = 2.5f;
    s.speedMax = 6.0f;
    s.sizeMin = 0.12f;
    s.sizeMax = 0.28f;
    s.gravity = 0.8f;
    s.startColorA = {1.0f, 0.85f, 0.4f, 1.0f};
    s.startColorB = {1.0f, 0.5f, 0.15f, 1.0f};
    s.shape = engine::ParticleSettings::Shape::Hemisphere;
    return s;
}

engine::ParticleSettings FountainSettings() {
    engine::ParticleSettings s;
    s.looping = true;
    s.duration = 2.0f;
    s.emissionRate = 180.0f;
    // Fits the average life: 180 a second for about 1.45 seconds makes some 261 alive at a time.
    s.maxParticles = 270;
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 1.7f;
    s.speedMin = 4.0f;
    s.speedMax = 6.0f;
    s.sizeMin = 0.15f;
    s.sizeMax = 0.3f;
    s.gravity = 0.6f;
    s.shape = engine::ParticleSettings::Shape::Cone;
    s.coneAngle = 18.0f;
    s.startColorA = {0.4f, 0.8f, 1.0f, 0.9f};
    s.startColorB = {0.7f, 0.5f, 1.0f, 0.9f};
    // Ends fully transparent, so the drops fade out instead of vanishing at once.
    s.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    return s;
}

}  // namespace

void DemoScene::Build(World& world, const DemoSceneOptions& options) {
    // Must come before the first draw below: the same seed and cube count then give the same
    // layout.
    world.random().SetSeed(options.seed);
    // Without a render world these settings are skipped and the rest of the scene is still built.
    if (engine::RenderWorld* rw = engine::RenderWorld::Of(world)) {
        // Shadows only where the battle is: a tighter map is sharper and cheaper.
        rw->shadowExtent = std::max(kFieldX, kFieldZ) + 3.0f;
        // The camera looks down on the field: the clear colour is the grass around it, so
        // those pixels cost the software rasteriser no shading at all.
        rw->clearColor = {0.36f, 0.46f, 0.33f, 1.0f};
    }
    auto cubeMesh = engine::MeshFactory::BevelledBox(0.1f, 1);
    auto boxMesh = engine::MeshFactory::Box();
    auto planeMesh = engine::MeshFactory::Plane(8);
    auto cylinderMesh = engine::MeshFactory::Cylinder(20);
    auto sphereMesh = engine::MeshFactory::Sphere(10, 20);

    // Camera and light.
    GameObject* cameraObject = world.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;
    GameObject* lightObject = world.CreateObject("Directional Light");
    auto* light = lightObject->AddComponent<engine::Light>();
    light->shadowStrength = 0.75f;
    // Only a starting angle: the director sets its own on its first LateUpdate.
    lightObject->transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* director = world.CreateObject("Demo Director")->AddComponent<DemoDirector>();
    director->camera = camera;
    director->light = light;

    // Ground and walls.
    GameObject* ground = world.CreateObject("Ground");
    ground->AddComponent<engine::MeshRenderer>(planeMesh, MakeMaterial("Ground", {0.52f, 0.56f, 0.50f, 1.0f}))
        ->castShadows = false;
    // 27.6 by 21.6 units: the field plus the 0.8 thickness of a wall on each side.
    ground->transform().SetLocalScale({kFieldX * 2.0f + 1.6f, 1.0f, kFieldZ * 2.0f + 1.6f});
    auto wallMaterial = MakeMaterial("Wall", {0.62f, 0.58f, 0.52f, 1.0f});
    // The walls' inner faces lie on the field's edge, where the cubes turn. The two long ones
    // include the corners, and the side ones fit between them.
    const struct {
        glm::vec3 position, scale;
    } walls[] = {{{0, 0.4f, kFieldZ + 0.4f}, {kFieldX * 2 + 1.6f, 0.8f, 0.8f}},
                 {{0, 0.4f, -kFieldZ - 0.4f}, {kFieldX * 2 + 1.6f, 0.8f, 0.8f}},
                 {{kFieldX + 0.4f, 0.4f, 0}, {0.8f, 0.8f, kFieldZ * 2}},
                 {{-kFieldX - 0.4f, 0.4f, 0}, {0.8f, 0.8f, kFieldZ * 2}}};
    for (const auto& w : walls) {
        GameObject* o = world.CreateObject("Wall");
        o->AddComponent<engine::MeshRenderer>(boxMesh, wallMaterial);
        o->transform().SetPosition(w.position);
        o->transform().SetLocalScale(w.scale);
    }

    // The pylon the lightning starts from.
    GameObject* pylon = world.CreateObject("Pylon");
    pylon->AddComponent<engine::MeshRenderer>(cylinderMesh, MakeMaterial("Pylon", {0.35f, 0.38f, 0.45f, 1.0f}));
    pylon->transform().SetPosition({0.0f, 1.5f, 0.0f});
    pylon->transform().SetLocalScale({0.8f, 3.0f, 0.8f});
    GameObject* orb = world.CreateObject("Pylon Orb");
    auto orbMaterial = MakeMaterial("Orb", {0.5f, 0.8f, 1.0f, 1.0f});
    orbMaterial->SetColor("_EmissionColor", {0.3f, 0.6f, 0.9f, 1.0f});
    orb->AddComponent<engine::MeshRenderer>(sphereMesh, orbMaterial);
    orb->transform().SetPosition({0.0f, 3.3f, 0.0f});
    orb->transform().SetLocalScale(glm::vec3(0.9f));

    // Cubes: shared materials per tier, each cube taking its own copy on its first flash.
    std::vector<std::shared_ptr<Material>> tierMaterials;
    // One material per tier, in the order of kTierColors, so the tier number serves as index for
    // both.
    for (int i = 0; i < kTierCount; ++i) {
        auto m = MakeMaterial("Cube", kTierColors[i]);
        m->SetColor("_EmissionColor", kTierColors[i] * 0.08f);
        tierMaterials.push_back(m);
    }
    auto* swarm = world.CreateObject("Cubes")->AddComponent<DemoCubes>();
    engine::Random& rng = world.random();
    // Each cube draws its numbers in a fixed order, so a draw added or moved here changes the
    // cubes after it. The label branch draws none, so the label count does not alter the layout.
    for (int i = 0; i < options.cubeCount; ++i) {
        DemoCubes::Cube c;
        const int tier = rng.Range(0, kTierCount);
        // The size steps repeat after four tiers: tiers 0 and 4 both give 0.45 to 0.6, and tier 3
        // gives the largest, up to 1.14.
        c.size = 0.45f + 0.18f * static_cast<float>(tier % 4) + rng.Range(0.0f, 0.15f);
        GameObject* o = world.CreateObject("Cube");
        c.transform = &o->transform();
        c.renderer = o->AddComponent<engine::MeshRenderer>(cubeMesh, tierMaterials[tier]);
        // Starts at least 1 unit from the walls, more than half the largest cube, so none begins
        // beyond its turning limit.
        c.transform->SetPosition({rng.Range(-kFieldX + 1, kFieldX - 1), c.size * 0.5f, rng.Range(-kFieldZ + 1, kFieldZ - 1)});
        c.transform->SetLocalScale(glm::vec3(c.size));
        c.transform->SetEulerAngles({0.0f, rng.Range(0.0f, 90.0f), 0.0f});
        // Drawing an angle and a speed, rather than x and z apart, keeps the pace between 0.6 and
        // 2.2 in every direction.
        const float heading = rng.Range(0.0f, glm::two_pi<float>());
        const float speed = rng.Range(0.6f, 2.2f);
        c.velocity = {std::cos(heading) * speed, 0.0f, std::sin(heading) * speed};
        c.phase = rng.Range(0.0f, 6.0f);
        // The ranges don't overlap: tier 0 starts at 100, tier 1 at 250, tier 2 at 400, each
        // spread over less than 100.
        c.hp = 100 + 150 * tier + rng.Range(0, 99);
        if (i < options.labelCount) {
            GameObject* lo = world.CreateObject("HP Text");
            c.label = lo->AddComponent<engine::TextLabel3D>();
            // The base scale that the pop in Hit returns to; the two must stay equal.
            lo->transform().SetLocalScale(glm::vec3(0.1f));
            char text[16];
            std::snprintf(text, sizeof text, "%d", c.hp);
            c.label->SetText(text);
            auto* follow = lo->AddComponent<DemoLabelFollow>();
            follow->target = c.transform;
            // Measured from the cube's centre: at size 0.6 the label sits 1.5 above it, 1.2 clear
            // of the top face.
            follow->height = c.size + 0.9f;
        }
        // Stored as a copy, so the label and the other fields must be filled in before this.
        swarm->cubes.push_back(c);
    }

    // Effects.
    GameObject* sparks = world.CreateObject("Hit Sparks");
    // Not started here: Hit places it and plays it.
    swarm->hitSparks = sparks->AddComponent<engine::ParticleSystem>(SparkSettings());
    GameObject* fountain = world.CreateObject("Fountain");
    auto* fountainFx = fountain->AddComponent<engine::ParticleSystem>(FountainSettings());
    fountain->transform().SetPosition({0.0f, 3.6f, 0.0f});
    fountainFx->Play();

    GameObject* orbiter = world.CreateObject("Orbiter");
    orbiter->AddComponent<engine::MeshRenderer>(sphereMesh, MakeMaterial("Orbiter", {1.0f, 0.9f, 0.5f, 1.0f}))
        ->sharedMaterial->SetColor("_EmissionColor", {0.9f, 0.6f, 0.2f, 1.0f});
    orbiter->transform().SetLocalScale(glm::vec3(0.5f));
    engine::TrailSettings trail;
    // At about 7 seconds a lap, the trail covers roughly a sixth of the path.
    trail.time = 1.2f;
    trail.startWidth = 0.45f;
    trail.endWidth = 0.0f;
    trail.startColor = {1.0f, 0.75f, 0.3f, 0.9f};
    trail.endColor = {1.0f, 0.3f, 0.1f, 0.0f};
    trail.maxPoints = 96;
    orbiter->AddComponent<engine::TrailRenderer>(trail);
    auto* orbit = orbiter->AddComponent<DemoOrbiter>();
    GameObject* boltObject = world.CreateObject("Lightning");
    auto* bolt = boltObject->AddComponent<engine::LineRenderer>();
    bolt->lightning = true;
    bolt->Path().startWidth = bolt->Path().endWidth = 0.22f;
    bolt->Path().startColor = {0.75f, 0.85f, 1.0f, 1.0f};
    bolt->Path().endColor = {0.55f, 0.7f, 1.0f, 1.0f};
    bolt->Bolt().generations = 5;
    orbit->bolt = bolt;
    // The centre of the pylon's orb; if the orb is moved, this has to move with it.
    orbit->pylonTop = {0.0f, 3.3f, 0.0f};
}

}  // namespace qs::app
