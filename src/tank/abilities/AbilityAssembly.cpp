/*
 * Builds the ability objects in code and hands pointers to their controllers to the armory and the
 * buff holder. Small helpers make nodes, mesh parts, materials, trails and particle settings; the
 * builder functions combine them into one object tree per ability and wire its controller.
 * BuildInto creates a holder with the shared sound sources, then hangs the ability trees under it,
 * while BuildShields does the same directly on the buff holder. Controllers keep raw pointers into
 * the sound component and their own child nodes, so these must stay alive together. Builders
 * differ in what they switch off: a whole root, just its visible child, or nothing at all.
 */
#include "tank/abilities/AbilityAssembly.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tank/ArmoryController.h"
#include "tank/TankBuffController.h"
#include "tank/abilities/AbilityAudio.h"
#include "tank/abilities/BouncingShurikenController.h"
#include "tank/abilities/FlameNovaController.h"
#include "tank/abilities/GuardianTurretController.h"
#include "tank/abilities/IcicleController.h"
#include "tank/abilities/LightningShieldController.h"
#include "tank/abilities/MineController.h"
#include "tank/abilities/MinigunDroneController.h"
#include "tank/abilities/RadiationDroneController.h"
#include "tank/abilities/RevolveShurikenController.h"
#include "tank/abilities/ShieldController.h"
#include "tank/abilities/ShurikenController.h"
#include "tank/abilities/ThunderStormController.h"

namespace qs {

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshFactory;
using engine::MeshRenderer;
using engine::ParticleSettings;
using engine::Transform;
using Shape = engine::ParticleSettings::Shape;

// Angles are in degrees around x, y and z. A turn of 90 about x is used throughout to lay a
// cylinder, whose long axis is y, along z, the direction in which barrels point.
glm::quat Euler(float x, float y, float z) { return Transform::EulerToQuat(glm::vec3(x, y, z)); }

GameObject* Node(engine::World& w, const char* name, Transform* parent, const glm::vec3& pos = glm::vec3(0.0f)) {
    GameObject* go = w.CreateObject(name, parent);
    go->transform().SetLocalPosition(pos);
    return go;
}

// The mesh is taken by value and moved into the renderer, so a caller can pass the same shared
// mesh for several parts and still hold it afterwards. The shadow flag comes last, so a caller
// that turns shadows off must also spell out the identity rotation. Glowing and see-through parts
// pass false, as they would otherwise throw solid shadows.
GameObject* Part(engine::World& w, const char* name, Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                 const std::shared_ptr<Material>& material, const glm::vec3& pos, const glm::vec3& scale,
                 const glm::quat& rot = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), bool shadows = true) {
    GameObject* go = Node(w, name, parent, pos);
    go->transform().SetLocalRotation(rot);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshRenderer>(std::move(mesh), material)->castShadows = shadows;
    return go;
}

// Every call makes a new material, so parts share one only where the builder keeps the pointer and
// passes it again. Emission defaults to zero, which leaves the surface lit by the scene alone.
std::shared_ptr<Material> Lit(const char* name, const glm::vec4& color, const glm::vec4& emission = glm::vec4(0.0f)) {
    auto m = std::make_shared<Material>(name);
    m->SetColor("_Color", color);
    m->SetColor("_EmissionColor", emission);
    return m;
}

// Unlit and additive, so the colour stays the same wherever the part stands and can only brighten
// what lies behind it. This suits small lamps and tracers, not large surfaces.
std::shared_ptr<Material> Glow(const char* name, const glm::vec4& color) {
    auto m = std::make_shared<Material>(name);
    m->SetColor("_Color", color);
    m->SetColor("_EmissionColor", color);
    m->SetUnlit(true);
    m->SetBlendMode(Material::Blend::Additive);
    return m;
}

// See-through, blended rather than added: added colour washes out to white on the light floor.
std::shared_ptr<Material> Clear(const char* name, const glm::vec4& color) {
    auto m = std::make_shared<Material>(name);
    m->SetColor("_Color", color);
    // A little of the colour is emitted so that the surface keeps its tint in shade. For the
    // shield bubble's 0.35, 0.75, 1.0 this gives about 0.12, 0.26, 0.35; the emission's alpha is
    // fixed at 1 and the see-through amount comes from the main colour.
    m->SetColor("_EmissionColor", glm::vec4(glm::vec3(color) * 0.35f, 1.0f));
    m->SetBlendMode(Material::Blend::Alpha);
    return m;
}

// The settings go in at construction, so callers finish changing shape, gravity and blend before
// calling this. One settings object may serve several systems, as the nova flames and the
// lightning blasts do.
engine::ParticleSystem* Particles(engine::World& w, const char* name, Transform* parent, const ParticleSettings& s,
                                  const glm::vec3& pos = glm::vec3(0.0f)) {
    GameObject* o = Node(w, name, parent, pos);
    return o->AddComponent<engine::ParticleSystem>(s);
}

// One-shot effect: all particles are released at time zero, and the cap equals the burst size so
// that none is dropped. Lifetimes are spread between 60 percent of `life` and `life`, so a life of
// 0.5 gives 0.3 to 0.5 and the burst thins out instead of vanishing at once.
ParticleSettings Burst(int count, float life, float speedMin, float speedMax, float sizeMin, float sizeMax,
                       glm::vec4 a, glm::vec4 b) {
    ParticleSettings s;
    s.duration = 0.2f;
    s.maxParticles = count;
    s.bursts = {{0.0f, count}};
    s.lifetimeMin = life * 0.6f;
    s.lifetimeMax = life;
    s.speedMin = speedMin;
    s.speedMax = speedMax;
    s.sizeMin = sizeMin;
    s.sizeMax = sizeMax;
    s.startColorA = a;
    s.startColorB = b;
    return s;
}

// Looping effect. Keep `max` above `rate` times `life`, or the cap will cut into the flow: the
// nova flames emit 90 with a life of 0.45, which needs about 41 live particles and stays under
// their cap of 60.
ParticleSettings Stream(float rate, int max, float life, float speedMin, float speedMax, float sizeMin, float sizeMax,
                        glm::vec4 a, glm::vec4 b) {
    ParticleSettings s;
    s.looping = true;
    s.duration = 1.0f;
    s.emissionRate = rate;
    s.maxParticles = max;
    s.lifetimeMin = life * 0.6f;
    s.lifetimeMax = life;
    s.speedMin = speedMin;
    s.speedMax = speedMax;
    s.sizeMin = sizeMin;
    s.sizeMax = sizeMax;
    s.startColorA = a;
    s.startColorB = b;
    return s;
}

engine::TrailRenderer* Trail(engine::World& w, Transform* parent, float width, const glm::vec4& color, float time) {
    GameObject* o = Node(w, "Trail", parent);
    engine::TrailSettings t;
    t.time = time;
    t.startWidth = width;
    t.startColor = color;
    // Same colour with zero alpha, so the tail fades out without shifting towards black.
    t.endColor = glm::vec4(color.r, color.g, color.b, 0.0f);
    t.maxPoints = 32;
    return o->AddComponent<engine::TrailRenderer>(t);
}

// Shared palette. Colours used by more than one ability are kept here so that they match: both gun
// flashes run from spark yellow to orange, and the storm's bolt and the lightning shield's sparks
// use the same bolt colour.
constexpr glm::vec4 kSteel{0.78f, 0.8f, 0.84f, 1.0f};
constexpr glm::vec4 kDark{0.18f, 0.19f, 0.21f, 1.0f};
constexpr glm::vec4 kOrange{1.0f, 0.55f, 0.12f, 1.0f};
constexpr glm::vec4 kCyan{0.3f, 0.9f, 1.0f, 1.0f};
constexpr glm::vec4 kIce{0.65f, 0.9f, 1.0f, 1.0f};
constexpr glm::vec4 kBolt{0.75f, 0.85f, 1.0f, 1.0f};
constexpr glm::vec4 kSparkYellow{1.0f, 0.95f, 0.45f, 1.0f};
constexpr glm::vec4 kRadiation{0.4f, 1.0f, 0.4f, 1.0f};

// A four-pointed throwing star lying flat: two crossed blades and a hub, `span` wide.
GameObject* Star(engine::World& w, Transform* parent, float span, const std::shared_ptr<Material>& blade,
                 const std::shared_ptr<Material>& hub) {
    // The blades, edges and hub hang under one node, so a controller can turn or hide the whole
    // star through a single pointer. Sizes follow from the span: at 1.5 the long blades are scaled
    // to 0.33 by 1.5 and the short edges to 0.18 by 1.125. The thicknesses 0.08, 0.05 and 0.04
    // differ so that the hub stands proud of the blades and the edges don't lie flush with them.
    GameObject* star = Node(w, "ShurikenObj", parent);
    auto box = MeshFactory::Box();
    for (float yaw : {45.0f, -45.0f})
        Part(w, "Blade", &star->transform(), box, blade, glm::vec3(0.0f), {span * 0.22f, 0.05f, span}, Euler(0.0f, yaw, 0.0f));
    for (float yaw : {0.0f, 90.0f})
        Part(w, "Edge", &star->transform(), box, blade, glm::vec3(0.0f), {span * 0.12f, 0.04f, span * 0.75f},
             Euler(0.0f, yaw, 0.0f));
    Part(w, "Hub", &star->transform(), MeshFactory::Cylinder(12), hub, glm::vec3(0.0f), {span * 0.25f, 0.08f, span * 0.25f});
    return star;
}

// The root stays active and only the star is hidden, so the controller's object is live before the
// blade is first shown. The trail hangs on the root beside the star, which keeps it out of the
// star's subtree when that is switched off.
ShurikenController* BuildStraightBlade(engine::World& w, Transform* parent, AbilityAudio& audio, int index) {
    GameObject* root = w.CreateObject(index == 0 ? "Shuriken0" : "Shuriken1", parent);
    GameObject* star = Star(w, &root->transform(), 1.5f, Lit("ShurikenBlade", kSteel, {0.25f, 0.3f, 0.35f, 1.0f}),
                            Lit("ShurikenHub", kDark));
    auto* blade = root->AddComponent<ShurikenController>();
    blade->shurikenObj = star;
    blade->trailFx = Trail(w, &root->transform(), 0.9f, {0.8f, 0.9f, 1.0f, 0.45f}, 0.25f);
    blade->hitSfx = &audio.shurikenHitSfx;
    star->SetActive(false);
    return blade;
}

RevolveShurikenController* BuildCirclingBlade(engine::World& w, Transform* parent, AbilityAudio& audio, int index) {
    GameObject* root = w.CreateObject(index == 0 ? "RevolveShuriken0" : "RevolveShuriken1", parent);
    // Parks the unused blade well below the ground. With the lift node's 0.55 the star sits at
    // -9.45 relative to the holder until the root is moved.
    root->transform().SetLocalPosition(glm::vec3(0.0f, -10.0f, 0.0f));
    // Carries the height, so the root's own position can be a plain ground position while the star
    // and its trail float above it.
    GameObject* lift = Node(w, "Lift", &root->transform(), {0.0f, 0.55f, 0.0f});
    GameObject* star = Star(w, &lift->transform(), 1.0f, Lit("RevolveBlade", kOrange, {0.5f, 0.22f, 0.02f, 1.0f}),
                            Lit("RevolveHub", kDark));
    auto* blade = root->AddComponent<RevolveShurikenController>();
    blade->shurikenObj = star;
    blade->trailFx = Trail(w, &lift->transform(), 0.5f, {1.0f, 0.6f, 0.2f, 0.5f}, 0.3f);
    blade->hitSfx = &audio.shurikenHitSfx;
    root->SetActive(false);
    return blade;
}

GameObject* BuildBouncingTemplate(engine::World& w, Transform* parent, AbilityAudio& audio) {
    GameObject* root = w.CreateObject("BouncingShuriken", parent);
    // The template is switched off before its controller is attached, so the controller is never
    // added to an active object. The mine and turret templates keep the same order; the single
    // scene objects that start hidden are switched off at the end instead.
    root->SetActive(false);
    GameObject* lift = Node(w, "Lift", &root->transform(), {0.0f, 0.6f, 0.0f});
    GameObject* star =
        Star(w, &lift->transform(), 0.8f, Lit("BouncingBlade", kCyan, {0.1f, 0.45f, 0.55f, 1.0f}), Lit("BouncingHub", kDark));
    auto* blade = root->AddComponent<BouncingShurikenController>();
    blade->shurikenObj = star;
    blade->trailFx = Trail(w, &lift->transform(), 0.45f, {0.3f, 0.9f, 1.0f, 0.6f}, 0.3f);
    blade->hitSfx = &audio.shurikenHitSfx;
    return root;
}

GameObject* BuildMineTemplate(engine::World& w, Transform* parent, AbilityAudio& audio) {
    GameObject* root = w.CreateObject("Mine", parent);
    root->SetActive(false);
    // Case, band and light share this node, so the visible mine can be moved or hidden apart from
    // the root that carries the controller.
    GameObject* model = Node(w, "MineModel", &root->transform());
    auto cylinder = MeshFactory::Cylinder(16);
    // The centre height is half the vertical scale, 0.07 against 0.14, so a mesh one unit tall
    // rests exactly on the ground. Change both together.
    Part(w, "Case", &model->transform(), cylinder, Lit("MineCase", {0.55f, 0.08f, 0.06f, 1.0f}), {0.0f, 0.07f, 0.0f},
         {0.55f, 0.14f, 0.55f});
    Part(w, "Band", &model->transform(), cylinder, Lit("MineBand", kDark), {0.0f, 0.15f, 0.0f}, {0.42f, 0.04f, 0.42f});
    GameObject* light = Part(w, "Light", &model->transform(), MeshFactory::Sphere(6, 10),
                             Glow("MineLight", {1.0f, 0.2f, 0.1f, 1.0f}), {0.0f, 0.2f, 0.0f}, {0.14f, 0.14f, 0.14f},
                             glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    auto* mine = root->AddComponent<MineController>();
    mine->model = model;
    mine->blinkLight = light;
    mine->landingSfx = &audio.mineLandingSfx;
    return root;
}

// Takes no sound component, unlike the other templates: the turret's firing sound is handed to the
// armory in BuildInto. Base and post hang on the root and stay put, while everything that has to
// aim hangs on the head node.
GameObject* BuildTurretTemplate(engine::World& w, Transform* parent) {
    GameObject* root = w.CreateObject("GuardianTurret", parent);
    root->SetActive(false);
    auto cylinder = MeshFactory::Cylinder(16);
    auto box = MeshFactory::BevelledBox(0.1f, 1);
    auto body = Lit("TurretBody", {0.45f, 0.5f, 0.55f, 1.0f});
    auto dark = Lit("TurretDark", kDark);
    Part(w, "Base", &root->transform(), cylinder, dark, {0.0f, 0.1f, 0.0f}, {0.9f, 0.2f, 0.9f});
    Part(w, "Post", &root->transform(), cylinder, body, {0.0f, 0.4f, 0.0f}, {0.3f, 0.45f, 0.3f});
    GameObject* head = Node(w, "Turret", &root->transform(), {0.0f, 0.75f, 0.0f});
    Part(w, "Head", &head->transform(), box, body, glm::vec3(0.0f), {0.55f, 0.3f, 0.6f});
    Part(w, "Barrel", &head->transform(), cylinder, dark, {0.0f, 0.02f, 0.5f}, {0.1f, 0.45f, 0.1f}, Euler(90.0f, 0.0f, 0.0f));
    Part(w, "Eye", &head->transform(), MeshFactory::Sphere(6, 10), Glow("TurretEye", {0.3f, 1.0f, 0.5f, 1.0f}),
         {0.0f, 0.17f, 0.1f}, {0.12f, 0.06f, 0.12f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    ParticleSettings sparks = Stream(30.0f, 16, 0.12f, 2.0f, 4.0f, 0.12f, 0.25f, kSparkYellow, kOrange);
    sparks.shape = Shape::Cone;
    sparks.coneAngle = 15.0f;
    // Sits just past the muzzle: the barrel is centred at z 0.5 with a length of 0.45, so a unit
    // cylinder ends at 0.725, and the sparks start at 0.78. The cone gets the same 90 degree tilt
    // as the barrel.
    engine::ParticleSystem* fire = Particles(w, "FireFx", &head->transform(), sparks, {0.0f, 0.02f, 0.78f});
    fire->transform().SetLocalRotation(Euler(90.0f, 0.0f, 0.0f));
    // Being a child of the head, the tracer follows its aim. Centred at z 3.0 and 4.5 long, it
    // reaches from 0.75, right at the muzzle, to 5.25. Moving the barrel means moving this and the
    // sparks too. It starts hidden.
    GameObject* tracer = Part(w, "Tracer", &head->transform(), MeshFactory::Box(), Glow("TurretTracer", {1.0f, 0.9f, 0.4f, 0.8f}),
                              {0.0f, 0.02f, 3.0f}, {0.05f, 0.05f, 4.5f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    tracer->SetActive(false);
    auto* turret = root->AddComponent<GuardianTurretController>();
    turret->turret = &head->transform();
    turret->fireFx = fire;
    turret->tracer = tracer;
    return root;
}

// A small quad-rotor: a body, four arms with spinning rotors.
GameObject* DroneBody(engine::World& w, Transform* parent, const std::shared_ptr<Material>& paint, GameObject** rotorOut) {
    auto sphere = MeshFactory::Sphere(8, 14);
    auto cylinder = MeshFactory::Cylinder(12);
    auto dark = Lit("DroneDark", kDark);
    GameObject* body = Node(w, "Body", parent);
    Part(w, "Hull", &body->transform(), sphere, paint, glm::vec3(0.0f), {0.55f, 0.3f, 0.65f});
    // The four rotors get a node of their own, so one transform drives them without turning the
    // arms or the hull.
    GameObject* rotors = Node(w, "Rotors", &body->transform());
    for (int i = 0; i < 4; ++i) {
        const float yaw = 45.0f + 90.0f * static_cast<float>(i);
        // Rotor position relative to the body. The 45 degree offset puts the arms on the
        // diagonals: for i = 0 this is about (0.30, 0, 0.30). The arm is placed at half this
        // vector with the full length of 0.42, so it runs from the centre to the rotor.
        const glm::vec3 out = Transform::EulerToQuat(glm::vec3(0.0f, yaw, 0.0f)) * glm::vec3(0.0f, 0.0f, 0.42f);
        Part(w, "Arm", &body->transform(), MeshFactory::Box(), dark, out * 0.5f, {0.06f, 0.04f, 0.42f}, Euler(0.0f, yaw, 0.0f));
        Part(w, "Rotor", &rotors->transform(), cylinder, Clear("DroneRotor", {0.85f, 0.85f, 0.9f, 0.45f}),
             out + glm::vec3(0.0f, 0.06f, 0.0f), {0.34f, 0.01f, 0.34f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    }
    // The output is optional. The radiation drone passes null, since its builder has no use for
    // the rotor node.
    if (rotorOut) *rotorOut = rotors;
    return body;
}

// The gun and its sparks hang on the root, not on the body node, so turning the root aims them.
// The gun's front end lies at about z 0.625 and the sparks start at 0.7.
MinigunDroneController* BuildMinigunDrone(engine::World& w, Transform* parent, AbilityAudio& audio) {
    GameObject* root = w.CreateObject("MiniGunDrone", parent);
    GameObject* rotor = nullptr;
    DroneBody(w, &root->transform(), Lit("MinigunDrone", {0.85f, 0.62f, 0.15f, 1.0f}), &rotor);
    Part(w, "Gun", &root->transform(), MeshFactory::Cylinder(10), Lit("MinigunBarrel", kDark), {0.0f, -0.12f, 0.45f},
         {0.12f, 0.35f, 0.12f}, Euler(90.0f, 0.0f, 0.0f));
    ParticleSettings sparks = Stream(60.0f, 24, 0.1f, 3.0f, 6.0f, 0.12f, 0.22f, kSparkYellow, kOrange);
    sparks.shape = Shape::Cone;
    sparks.coneAngle = 12.0f;
    engine::ParticleSystem* fire = Particles(w, "FireFx", &root->transform(), sparks, {0.0f, -0.12f, 0.7f});
    fire->transform().SetLocalRotation(Euler(90.0f, 0.0f, 0.0f));
    auto* drone = root->AddComponent<MinigunDroneController>();
    drone->fireFx = fire;
    drone->rotor = rotor;
    drone->fireSfx = &audio.minigunFireSfx;
    root->SetActive(false);
    return drone;
}

RadiationDroneController* BuildRadiationDrone(engine::World& w, Transform* parent, AbilityAudio& audio) {
    GameObject* root = w.CreateObject("RadiationDrone", parent);
    DroneBody(w, &root->transform(), Lit("RadiationDrone", {0.25f, 0.6f, 0.3f, 1.0f}, {0.05f, 0.25f, 0.05f, 1.0f}), nullptr);
    Part(w, "Core", &root->transform(), MeshFactory::Sphere(6, 10), Glow("RadiationCore", kRadiation), {0.0f, 0.16f, 0.0f},
         {0.2f, 0.2f, 0.2f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    auto* drone = root->AddComponent<RadiationDroneController>();
    // The barrels are a quarter turn apart, a step that closes the circle only with four of them,
    // so a different barrel count needs a different step. Each barrel node stays at the drone's
    // centre and only turns; its tube is pushed 0.4 along the node's z. For i = 1 that puts the
    // tube at x 0.4, and the stored transform's forward axis points outwards through it.
    for (int i = 0; i < RadiationDroneController::kBarrelCount; ++i) {
        const float yaw = 90.0f * static_cast<float>(i);
        GameObject* barrel = Node(w, "Barrel", &root->transform());
        barrel->transform().SetLocalRotation(Euler(0.0f, yaw, 0.0f));
        Part(w, "Tube", &barrel->transform(), MeshFactory::Cylinder(10), Lit("RadiationTube", kDark), {0.0f, -0.05f, 0.4f},
             {0.09f, 0.25f, 0.09f}, Euler(90.0f, 0.0f, 0.0f));
        drone->barrelTransform[static_cast<std::size_t>(i)] = &barrel->transform();
    }
    drone->fireSfx = &audio.radiationFireSfx;
    root->SetActive(false);
    return drone;
}

// Called twice, for the main tank and the sub tank, so each gets flames, ring and collider node of
// its own and can run without disturbing the other. Both play through the same sound source.
FlameNovaController* BuildFlameNova(engine::World& w, Transform* parent, AbilityAudio& audio, const char* name) {
    GameObject* root = w.CreateObject(name, parent);
    auto* nova = root->AddComponent<FlameNovaController>();
    ParticleSettings flames = Stream(90.0f, 60, 0.45f, 0.5f, 1.6f, 0.5f, 0.95f, {1.0f, 0.7f, 0.2f, 1.0f}, {1.0f, 0.3f, 0.05f, 1.0f});
    flames.shape = Shape::Sphere;
    flames.shapeRadius = 0.35f;
    flames.gravity = -0.25f;
    flames.endSizeFactor = 0.3f;
    for (int i = 0; i < FlameNovaController::kFlameCount; ++i) {
        engine::ParticleSystem* f = Particles(w, "Flame", &root->transform(), flames);
        // The flames all start at the same point, 0.5 above the root, and differ only in heading.
        // Steps of 36 degrees make a full circle with ten flames, so the step is tied to
        // kFlameCount.
        f->transform().SetLocalRotation(Euler(0.0f, 36.0f * static_cast<float>(i), 0.0f));
        f->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        nova->flameList[static_cast<std::size_t>(i)] = &f->gameObject();
        // The first flame doubles as the nova's main effect, so that pointer and the first list
        // entry refer to the same object.
        if (i == 0) nova->flameNovaFx = f;
    }
    GameObject* ring = Part(w, "Ring", &root->transform(), MeshFactory::Cylinder(32), Clear("NovaRing", {1.0f, 0.45f, 0.1f, 0.35f}),
                            {0.0f, 0.05f, 0.0f}, {2.0f, 0.02f, 2.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    nova->colliderNode = Node(w, "ColliderNode", &root->transform());
    // Puts the visible ring under the collider node so that it takes on that node's scale: at
    // scale 3 the ring's width goes from 2 to 6. The node must be created first, since its
    // transform is used here. Passing false keeps the ring's local placement.
    ring->transform().SetParent(&nova->colliderNode->transform(), false);
    nova->fireStormSfx = &audio.fireStormSfx;
    return nova;
}

// Builds one full icicle set; it is called once per tank. The mesh and the ice material are
// created once and shared by the whole set, while the spike, dust effect and controller are made
// for each icicle.
IcicleAbilityController* BuildIcicles(engine::World& w, Transform* parent, AbilityAudio& audio, const char* name) {
    GameObject* root = w.CreateObject(name, parent);
    auto ice = Lit("Icicle", kIce, {0.25f, 0.45f, 0.6f, 1.0f});
    auto sphere = MeshFactory::Sphere(8, 12);
    std::array<IcicleController*, IcicleAbilityController::kIcicleCount> icicles{};
    for (int i = 0; i < IcicleAbilityController::kIcicleCount; ++i) {
        GameObject* one = w.CreateObject("Icicle", &root->transform());
        // The spike starts at its lowered height. Only this node is handed over as the moving
        // part; the dust hangs on the icicle's own object, so it stays at ground level while the
        // spike moves.
        GameObject* spike = Node(w, "Spike", &one->transform(), {0.0f, IcicleController::kLowY, 0.0f});
        // The spike's tip is its pivot: a tall ice shard with two smaller ones beside it.
        Part(w, "Shard", &spike->transform(), sphere, ice, {0.0f, -2.3f, 0.0f}, {0.75f, 4.6f, 0.75f});
        Part(w, "ShardB", &spike->transform(), sphere, ice, {0.3f, -2.9f, 0.15f}, {0.4f, 3.0f, 0.4f}, Euler(0.0f, 0.0f, -12.0f));
        Part(w, "ShardC", &spike->transform(), sphere, ice, {-0.25f, -3.0f, -0.2f}, {0.35f, 2.6f, 0.35f}, Euler(10.0f, 0.0f, 10.0f));
        ParticleSettings dust = Burst(24, 0.6f, 2.0f, 4.5f, 0.2f, 0.45f, {0.85f, 0.95f, 1.0f, 0.9f}, kIce);
        dust.shape = Shape::Hemisphere;
        dust.shapeRadius = 0.6f;
        dust.gravity = 0.4f;
        // Blended rather than added, so the pale dust stays visible on a bright floor.
        dust.blend = Material::Blend::Alpha;
        auto* ctrl = one->AddComponent<IcicleController>();
        ctrl->icicleTransform = &spike->transform();
        ctrl->frozenDustFx = Particles(w, "FrozenDust", &one->transform(), dust, {0.0f, 0.1f, 0.0f});
        icicles[static_cast<std::size_t>(i)] = ctrl;
    }
    auto* ability = root->AddComponent<IcicleAbilityController>();
    ability->icicle = icicles;
    ability->icicleSfx = &audio.icicleSfx;
    // Must come after the array is assigned, because the ability can only reset the icicles it
    // already knows. It puts the set in its cleared state before first use.
    ability->ClearAllIcicle();
    return ability;
}

ThunderStormController* BuildThunderStorm(engine::World& w, Transform* parent, AbilityAudio& audio) {
    GameObject* root = w.CreateObject("ThunderStorm", parent);
    auto* storm = root->AddComponent<ThunderStormController>();
    // The two end points are plain nodes without meshes. The controller gets their transforms,
    // along with the line that is drawn for the bolt.
    storm->startNode = &Node(w, "StartNode", &root->transform())->transform();
    storm->endNode = &Node(w, "EndNode", &root->transform())->transform();
    GameObject* line = w.CreateObject("LightningLine", &root->transform());
    auto* renderer = line->AddComponent<engine::LineRenderer>();
    renderer->lightning = true;
    renderer->Path().startWidth = renderer->Path().endWidth = 0.35f;
    renderer->Path().startColor = kBolt;
    renderer->Path().endColor = {0.55f, 0.7f, 1.0f, 1.0f};
    renderer->Bolt().generations = 5;
    storm->lightningLineRenderer = renderer;
    ParticleSettings hit = Burst(30, 0.45f, 3.0f, 9.0f, 0.15f, 0.35f, {1.0f, 1.0f, 0.8f, 1.0f}, kBolt);
    hit.shape = Shape::Hemisphere;
    hit.gravity = 0.5f;
    storm->stormHitFx = Particles(w, "StormHitFx", &root->transform(), hit);
    storm->thunderStormSfx = &audio.thunderStormSfx;
    // Only the line is hidden. The root with its controller stays active, and the hit effect hangs
    // beside the line, so it can play while the bolt is off.
    line->SetActive(false);
    return storm;
}

}  // namespace

// Creates a new holder and overwrites the armory's pointers on every call, so it is meant to run
// once per armory. The sound component has to exist before the builders run, since they store the
// addresses of its sources; those pointers stay valid only as long as the holder does.
void AbilityAssembly::BuildInto(engine::World& w, ArmoryController& armory) {
    GameObject* holder = w.CreateObject("AbilityObjects");
    Transform* at = &holder->transform();
    auto* audio = holder->AddComponent<AbilityAudio>();
    audio->LoadClips();
    armory.guardianTurretFireSfx = &audio->turretFireSfx;

    armory.mineTemplate = BuildMineTemplate(w, at, *audio);
    armory.guardianTurretTemplate = BuildTurretTemplate(w, at);
    armory.bouncingShurikenTemplate = BuildBouncingTemplate(w, at, *audio);
    // Straight and circling blades come in pairs. The builders use the index just to name the
    // objects, and each blade gets its own controller, star and trail.
    for (int i = 0; i < 2; ++i) {
        armory.shuriken[static_cast<std::size_t>(i)] = BuildStraightBlade(w, at, *audio, i);
        armory.revolveShuriken[static_cast<std::size_t>(i)] = BuildCirclingBlade(w, at, *audio, i);
    }
    armory.miniGunDrone = BuildMinigunDrone(w, at, *audio);
    armory.radiationDrone = BuildRadiationDrone(w, at, *audio);
    armory.flameNove = BuildFlameNova(w, at, *audio, "FlameNova");
    armory.subTankFlameNova = BuildFlameNova(w, at, *audio, "SubTankFlameNova");
    armory.icicleAbility = BuildIcicles(w, at, *audio, "IcicleAbility");
    armory.subIcicleAbility = BuildIcicles(w, at, *audio, "SubIcicleAbility");
    armory.thunderStorm = BuildThunderStorm(w, at, *audio);
}

// The buff holder gets a sound component of its own, separate from the one BuildInto makes, so the
// shields don't depend on the armory's holder. It loads the complete clip set although just the
// break, regenerate and lightning sources are wired here.
void AbilityAssembly::BuildShields(engine::World& w, TankBuffController& buff) {
    Transform* at = &buff.transform();
    AbilityAudio* audio = buff.gameObject().AddComponent<AbilityAudio>();
    audio->LoadClips();

    GameObject* shieldRoot = Node(w, "Shield", at);
    auto* shield = shieldRoot->AddComponent<ShieldController>();
    GameObject* barrier = Node(w, "ShieldObj", &shieldRoot->transform());
    Part(w, "Bubble", &barrier->transform(), MeshFactory::Sphere(12, 24), Clear("ShieldBubble", {0.35f, 0.75f, 1.0f, 0.22f}),
         {0.0f, 0.55f, 0.0f}, {2.5f, 1.7f, 2.5f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    Part(w, "Rim", &barrier->transform(), MeshFactory::Cylinder(32), Clear("ShieldRim", {0.2f, 0.6f, 1.0f, 0.45f}),
         {0.0f, 0.03f, 0.0f}, {2.55f, 0.02f, 2.55f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    shield->shieldObj = barrier;
    ParticleSettings shards = Burst(30, 0.5f, 3.0f, 7.0f, 0.12f, 0.25f, {0.6f, 0.9f, 1.0f, 1.0f}, kCyan);
    shards.shape = Shape::Sphere;
    shards.shapeRadius = 1.1f;
    // Hangs on the shield root, not on the barrier, so the shards can still fly after the bubble
    // has been hidden. Their radius of 1.1 starts them near the bubble's surface.
    shield->breakFx = Particles(w, "BreakFx", &shieldRoot->transform(), shards, {0.0f, 0.6f, 0.0f});
    shield->breakSfx = &audio->shieldBreakSfx;
    shield->regenSfx = &audio->shieldRegenSfx;
    barrier->SetActive(false);
    buff.shield = shield;

    GameObject* lightningRoot = Node(w, "LightningShield", at);
    auto* lightning = lightningRoot->AddComponent<LightningShieldController>();
    GameObject* ring = Node(w, "LightningShieldObj", &lightningRoot->transform());
    ParticleSettings crackle = Stream(40.0f, 30, 0.25f, 0.8f, 2.2f, 0.12f, 0.28f, kSparkYellow, kBolt);
    crackle.shape = Shape::Sphere;
    crackle.shapeRadius = 0.25f;
    // Keeps the sparks in the charge's own space, so they travel with it instead of trailing
    // behind.
    crackle.worldSpace = false;
    ParticleSettings blast = Burst(24, 0.4f, 3.0f, 7.0f, 0.15f, 0.3f, {1.0f, 1.0f, 0.7f, 1.0f}, kBolt);
    for (int i = 0; i < LightningShieldController::kChargeCount; ++i) {
        const float yaw = 120.0f * static_cast<float>(i);
        // Spreads the charges evenly on a circle of radius 1.7 at height 0.7. The first is at (0,
        // 0.7, 1.7), the second at about (1.47, 0.7, -0.85). The 120 degree step fits exactly
        // three charges, so it must change with kChargeCount.
        const glm::vec3 pos = Transform::EulerToQuat(glm::vec3(0.0f, yaw, 0.0f)) * glm::vec3(0.0f, 0.7f, 1.7f);
        GameObject* charge = Part(w, "Charge", &ring->transform(), MeshFactory::Sphere(8, 12),
                                  Glow("LightningCharge", {1.0f, 0.95f, 0.5f, 1.0f}), pos, {0.32f, 0.32f, 0.32f},
                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
        // Restarts the sparks whenever their charge is switched on, so nobody has to keep a
        // pointer to them.
        Particles(w, "Crackle", &charge->transform(), crackle)->playOnEnable = true;
        lightning->lightningFx[static_cast<std::size_t>(i)] = charge;
        // The blasts are created at the root's centre, outside the ring, so hiding a charge or the
        // ring doesn't hide its blast.
        lightning->explosionFx[static_cast<std::size_t>(i)] = Particles(w, "ExplosionFx", &lightningRoot->transform(), blast);
    }
    lightning->shieldObj = ring;
    lightning->explosionSfx = &audio->lightningShieldSfx;
    ring->SetActive(false);
    buff.lightningShield = lightning;
}

}  // namespace qs
