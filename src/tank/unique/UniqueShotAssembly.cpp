/*
 * Builds the scene objects for the unique weapons in code and wires them to their controllers.
 * Each builder makes a root node, hangs models and effects below it, adds the controller and
 * stores the parts in its fields. Projectiles go under the shots transform, away from the tank,
 * while launchers, coils, lasers and ground trails hang on the tank part passed in. Effects start
 * hidden and wait for their controller. Where a builder takes the audio set it may be null, which
 * leaves the sound fields unset.
 */
#include "tank/unique/UniqueShotAssembly.h"

#include <string>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tank/ModelParts.h"
#include "tank/unique/BattleShipArmament.h"
#include "tank/unique/BattleShipCannonBallController.h"
#include "tank/unique/BattleShipLaserBulletController.h"
#include "tank/unique/BlazeController.h"
#include "tank/unique/LaserController.h"
#include "tank/unique/LightningBoltController.h"
#include "tank/unique/PathOfFrostController.h"
#include "tank/unique/PlasmaBallController.h"
#include "tank/unique/PlasmaLauncher.h"
#include "tank/unique/ScavengerDroneController.h"
#include "tank/unique/SonicShockController.h"
#include "tank/unique/SwarmMissileController.h"
#include "tank/unique/SwarmMissilePodController.h"
#include "tank/unique/UniqueShotAudio.h"

namespace qs {

using engine::GameObject;
using engine::MeshFactory;
using engine::Transform;
using model::Euler;
using model::Glow;
using model::Lit;
using model::Node;
using model::NoShadow;
using model::Part;

namespace {

// Projectiles wait here, 100 units out along x, until a launch gives them a position. Their roots
// stay active, so hiding one depends on its model and effect nodes being switched off.
const glm::vec3 kParked(100.0f, 0.0f, 0.0f);

// A looping glow of particles around a point (a ball's aura, a trail's embers).
engine::ParticleSettings Aura(const glm::vec4& a, const glm::vec4& b, float rate, float size, float radius) {
    engine::ParticleSettings s;
    s.looping = true;
    s.duration = 1.0f;
    // Enough for the densest use here: 40 particles per second living at most 0.5 s make about 20
    // at a time.
    s.maxParticles = 48;
    s.emissionRate = rate;
    s.lifetimeMin = 0.25f;
    s.lifetimeMax = 0.5f;
    s.speedMin = 0.2f;
    s.speedMax = 0.8f;
    s.sizeMin = size * 0.6f;
    s.sizeMax = size;
    s.startColorA = a;
    s.startColorB = b;
    // Fades to the second colour with zero alpha, so particles vanish without a jump in hue.
    s.endColor = glm::vec4(glm::vec3(b), 0.0f);
    s.shape = engine::ParticleSettings::Shape::Sphere;
    s.shapeRadius = radius;
    return s;
}

// Makes a trail on its own child node, tapering to zero width and alpha. The separate node matters
// because fx::ShowTrail deactivates the trail's whole object, which must not take the projectile
// with it.
engine::TrailRenderer* AddTrail(engine::World& world, const char* name, Transform* parent, float time, float width,
                                const glm::vec4& color) {
    GameObject* go = Node(world, name, parent, glm::vec3(0.0f));
    engine::TrailSettings t;
    t.time = time;
    t.startWidth = width;
    t.endWidth = 0.0f;
    t.startColor = color;
    t.endColor = glm::vec4(glm::vec3(color), 0.0f);
    t.minVertexDistance = 0.15f;
    auto* trail = go->AddComponent<engine::TrailRenderer>(t);
    // Hidden from the start, otherwise the jump from the parking place to the first launch point
    // could be drawn as a streak.
    trail->Hide();
    return trail;
}

}  // namespace

// Makes a one-time puff of count particles, released together at time 0 and slowed by drag while
// they grow and fade. The arguments set upper limits and the lower ones are derived: the missile
// explosion with speed 3, size 0.3 and life 0.4 gets speeds of 1.2 to 3, sizes of 0.18 to 0.3 and
// lifetimes of 0.2 to 0.4 s.
GameObject* UniqueShotAssembly::BuildBurst(engine::World& world, const char* name, Transform* parent,
                                           const glm::vec4& colorA, const glm::vec4& colorB, int count, float speed,
                                           float size, float life) {
    GameObject* go = Node(world, name, parent, glm::vec3(0.0f));
    engine::ParticleSettings s;
    s.duration = life;
    // The cap must not fall below count, or the burst would be cut short; 8 more leave some slack.
    s.maxParticles = count + 8;
    s.bursts = {{0.0f, count}};
    s.lifetimeMin = life * 0.5f;
    s.lifetimeMax = life;
    s.speedMin = speed * 0.4f;
    s.speedMax = speed;
    s.sizeMin = size * 0.6f;
    s.sizeMax = size;
    s.endSizeFactor = 1.4f;
    s.startColorA = colorA;
    s.startColorB = colorB;
    s.endColor = glm::vec4(glm::vec3(colorB) * 0.4f, 0.0f);
    s.drag = 3.0f;
    s.shape = engine::ParticleSettings::Shape::Sphere;
    s.shapeRadius = size * 0.5f;
    go->AddComponent<engine::ParticleSystem>(s);
    // Stays inactive until fx::Play or fx::PlayAt activates it and restarts its particle system.
    go->SetActive(false);
    return go;
}

// Builds one parked ball with its controller on the root. The visible ball is a child lifted by
// 0.5, so the root itself can travel at ground height.
PlasmaBallController* UniqueShotAssembly::BuildPlasmaBall(engine::World& world, Transform* shots, UniqueShotAudio* audio) {
    GameObject* root = Node(world, "PlasmaBall", shots, kParked);
    // The ball: a hot core inside a wide halo, with sparks streaming off it. Scaled 3 or 1.5.
    GameObject* ball = Node(world, "PlasmaFx", &root->transform(), glm::vec3(0.0f, 0.5f, 0.0f));
    auto sphere = MeshFactory::Sphere(8, 12);
    NoShadow(Part(world, "Core", &ball->transform(), sphere, model::Bright("PlasmaCore", {0.95f, 0.45f, 1.0f, 1.0f}),
                  glm::vec3(0.0f), glm::vec3(0.3f)));
    NoShadow(Part(world, "Halo", &ball->transform(), sphere, Glow("PlasmaHalo", {0.35f, 0.05f, 0.5f, 0.5f}),
                  glm::vec3(0.0f), glm::vec3(0.5f)));
    ball->AddComponent<engine::ParticleSystem>(
        Aura({1.0f, 0.5f, 1.0f, 0.9f}, {0.4f, 0.3f, 1.0f, 0.8f}, 40.0f, 0.12f, 0.12f));
    ball->SetActive(false);
    auto* plasma = root->AddComponent<PlasmaBallController>();
    plasma->plasmaFx = ball;
    // The explosion hangs on the root beside the ball, not below it, so it can still play once the
    // ball has been hidden.
    plasma->explosionFx = BuildBurst(world, "PlasmaExplosion", &root->transform(), {1.0f, 0.6f, 1.0f, 1.0f},
                                     {0.5f, 0.2f, 1.0f, 1.0f}, 22, 4.0f, 0.35f, 0.45f);
    if (audio) plasma->explosionSfx = &audio->plasmaBurst;
    return plasma;
}

// Fills the launcher's main slot and each slot for the separate balls with an object of its own,
// so that they can be in flight at the same time. The array in the launcher sets how many are
// made.
void UniqueShotAssembly::BuildPlasmaLauncher(engine::World& world, Transform* shots, UniqueShotAudio* audio,
                                             PlasmaLauncher& launcher) {
    launcher.plasmaMainBullet = BuildPlasmaBall(world, shots, audio);
    for (auto& ball : launcher.seperatePlasmaBullet) ball = BuildPlasmaBall(world, shots, audio);
}

// Builds the launcher box on the turret together with its twelve missiles. The scale argument
// sizes the pod and its launch points but not the missiles, which keep one size on any tank.
SwarmMissilePodController* UniqueShotAssembly::BuildMissilePod(engine::World& world, Transform* turret, Transform* shots,
                                                               UniqueShotAudio* audio, float scale) {
    // A box launcher on the turret's back: a 6 × 2 grid of tube mouths facing up.
    GameObject* root = Node(world, "SwarmMissilePod", turret, glm::vec3(0.0f, 0.12f, -0.2f) * scale);
    auto* pod = root->AddComponent<SwarmMissilePodController>();
    GameObject* body = Node(world, "PodBody", &root->transform(), glm::vec3(0.0f));
    // The controller writes the anchor's local height outright, 0 when lowered, so the body has to
    // be built at local y 0. Casing, mouths and launch points hang on it and rise together.
    pod->missilePodAnchor = &body->transform();
    auto box = MeshFactory::BevelledBox(0.08f, 2);
    auto tube = MeshFactory::Cylinder(10);
    Part(world, "Casing", &body->transform(), box, Lit("PodCasing", {0.36f, 0.38f, 0.3f, 1.0f}),
         glm::vec3(0.0f, 0.08f, 0.0f) * scale, glm::vec3(0.56f, 0.16f, 0.26f) * scale);
    auto mouth = Lit("PodMouth", {0.08f, 0.08f, 0.08f, 1.0f});
    auto missileMat = Lit("Missile", {0.85f, 0.85f, 0.8f, 1.0f});
    auto flame = Glow("MissileFlame", {1.0f, 0.6f, 0.2f, 1.0f});
    for (int i = 0; i < SwarmMissilePodController::kMissileCount; ++i) {
        // Indices 0 to 5 fill the first row and 6 to 11 the second, so i = 8 is column 2, row 1,
        // at x -0.04 and z 0.05 before scaling. The volley table in the pod controller relies on
        // this numbering: its pairs such as 0 and 6 share a column, and the salvo sweeps across
        // the pod towards +x.
        const int col = i % 6, row = i / 6;
        const glm::vec3 at(-0.2f + 0.08f * static_cast<float>(col), 0.165f, -0.05f + 0.1f * static_cast<float>(row));
        Part(world, "Mouth", &body->transform(), tube, mouth, at * scale, glm::vec3(0.06f, 0.01f, 0.06f) * scale);
        pod->pod[static_cast<std::size_t>(i)] = &Node(world, "LaunchPoint", &body->transform(), at * scale)->transform();

        // Missiles belong to the shots transform, so a turning turret does not drag them along in
        // flight.
        GameObject* m = Node(world, "SwarmMissile", shots, kParked);
        // The model has its own node because the controller hides it on impact, while the smoke
        // and the explosion hang on the missile itself.
        GameObject* modelObj = Node(world, "MissileModel", &m->transform(), glm::vec3(0.0f));
        // The quarter turn about x lays the upright cylinder along z, the axis that LookRotation
        // points in the direction of flight. The flame therefore sits at negative z, behind the
        // body.
        NoShadow(Part(world, "Body", &modelObj->transform(), tube, missileMat, glm::vec3(0.0f),
                      glm::vec3(0.07f, 0.28f, 0.07f), Euler(90.0f, 0.0f, 0.0f)));
        NoShadow(Part(world, "Flame", &modelObj->transform(), MeshFactory::Sphere(4, 6), flame,
                      glm::vec3(0.0f, 0.0f, -0.16f), glm::vec3(0.06f, 0.06f, 0.12f)));
        auto* missile = m->AddComponent<SwarmMissileController>();
        missile->modelObj = modelObj;
        missile->smoke = AddTrail(world, "Smoke", &m->transform(), 0.45f, 0.12f, {0.85f, 0.85f, 0.85f, 0.5f});
        missile->explosionFx = BuildBurst(world, "MissileExplosion", &m->transform(), {1.0f, 0.8f, 0.3f, 1.0f},
                                          {1.0f, 0.35f, 0.1f, 1.0f}, 16, 3.0f, 0.3f, 0.4f);
        if (audio) missile->explosionSfx = &audio->missileExplosion;
        // Same index as the launch point above: Launch uses one number for both arrays.
        pod->swarmMissile[static_cast<std::size_t>(i)] = missile;
    }
    if (audio) pod->missileShotSfx = &audio->missileLaunch;
    return pod;
}

// Builds the coil and puts the controller on the tip node, so the arcs, their end points and the
// sparks share the ball's position as their origin. The sound comes in directly and is stored as
// given, null included.
LightningBoltController* UniqueShotAssembly::BuildTeslaCoil(engine::World& world, Transform* turret,
                                                            engine::AudioSource* arcSfx, float scale) {
    // A coil: a mast wound with copper rings, a glowing ball on top; the arcs start at the ball.
    GameObject* mast = Node(world, "TeslaCoil", turret, glm::vec3(0.0f, 0.1f, -0.05f) * scale);
    auto cyl = MeshFactory::Cylinder(16);
    Part(world, "Mast", &mast->transform(), cyl, Lit("CoilMast", {0.25f, 0.25f, 0.3f, 1.0f}),
         glm::vec3(0.0f, 0.25f, 0.0f) * scale, glm::vec3(0.08f, 0.5f, 0.08f) * scale);
    auto copper = Lit("CoilCopper", {0.85f, 0.5f, 0.25f, 1.0f});
    // The rings climb in steps of 0.1 from y 0.1 to 0.4 while their width shrinks from 0.22 to
    // 0.13, all before scaling, which gives the winding its cone shape.
    for (int i = 0; i < 4; ++i)
        Part(world, "Winding", &mast->transform(), cyl, copper,
             glm::vec3(0.0f, 0.1f + 0.1f * static_cast<float>(i), 0.0f) * scale,
             glm::vec3(0.22f - 0.03f * static_cast<float>(i), 0.05f, 0.22f - 0.03f * static_cast<float>(i)) * scale);
    GameObject* tip = Node(world, "CoilTip", &mast->transform(), glm::vec3(0.0f, 0.58f, 0.0f) * scale);
    NoShadow(Part(world, "Orb", &tip->transform(), MeshFactory::Sphere(8, 12), model::Bright("CoilOrb", {0.6f, 0.8f, 1.0f, 1.0f}),
                  glm::vec3(0.0f), glm::vec3(0.16f) * scale));
    auto* bolt = tip->AddComponent<LightningBoltController>();
    bolt->barrelFx = Node(world, "CoilSparks", &tip->transform(), glm::vec3(0.0f));
    bolt->barrelFx->AddComponent<engine::ParticleSystem>(
        Aura({0.7f, 0.9f, 1.0f, 1.0f}, {0.4f, 0.5f, 1.0f, 0.9f}, 30.0f, 0.1f, 0.12f * scale));
    bolt->barrelFx->SetActive(false);
    // End point, spark and line of one arc share the index a across three arrays, each of which
    // needs kArcCount entries.
    for (int i = 0; i < LightningBoltController::kArcCount; ++i) {
        const auto a = static_cast<std::size_t>(i);
        GameObject* end = Node(world, "BoltEnd", &tip->transform(), glm::vec3(0.0f));
        bolt->lightningBoltEndPoint[a] = &end->transform();
        // The spark is a child of the end point, so moving that transform to a struck enemy
        // carries the spark with it.
        bolt->endPointFx[a] = BuildBurst(world, "BoltSpark", &end->transform(), {0.8f, 0.95f, 1.0f, 1.0f},
                                         {0.4f, 0.6f, 1.0f, 1.0f}, 10, 2.5f, 0.2f, 0.25f);
        GameObject* lineObj = Node(world, "BoltLine", &tip->transform(), glm::vec3(0.0f));
        auto* line = lineObj->AddComponent<engine::LineRenderer>();
        line->lightning = true;
        // One width at both ends, so an arc does not thin out towards its target.
        line->Path().startWidth = line->Path().endWidth = 0.12f;
        line->Path().startColor = {0.75f, 0.9f, 1.0f, 1.0f};
        line->Path().endColor = {0.5f, 0.7f, 1.0f, 1.0f};
        line->Bolt().refreshRate = 24.0f;
        bolt->arcLine[a] = line;
    }
    bolt->lightningSfx = arcSfx;
    return bolt;
}

// Builds the beam as a child of the muzzle with no offset, so it follows the barrel's aim by
// itself. Charging glow and beam are separate nodes that the controller can show one after the
// other; both start hidden.
LaserController* UniqueShotAssembly::BuildLaser(engine::World& world, Transform* muzzle, engine::AudioSource* sfx,
                                                float scale) {
    GameObject* root = Node(world, "PhotolyticLaser", muzzle, glm::vec3(0.0f));
    auto* laser = root->AddComponent<LaserController>();
    GameObject* charge = Node(world, "LaserCharging", &root->transform(), glm::vec3(0.0f));
    NoShadow(Part(world, "Glow", &charge->transform(), MeshFactory::Sphere(8, 12), Glow("LaserCharge", {1.0f, 0.95f, 0.6f, 0.9f}),
                  glm::vec3(0.0f), glm::vec3(0.3f) * scale));
    charge->AddComponent<engine::ParticleSystem>(
        Aura({1.0f, 1.0f, 0.8f, 1.0f}, {1.0f, 0.8f, 0.3f, 0.9f}, 40.0f, 0.12f, 0.25f * scale));
    laser->laserChagingFx = charge;
    GameObject* body = Node(world, "LaserBody", &root->transform(), glm::vec3(0.0f));
    auto cyl = MeshFactory::Cylinder(12);
    // The beam's length comes from the controller and is not scaled; scale changes its thickness
    // alone, so a small tank's beam looks as long as a large one's.
    const float len = LaserController::kLength;
    // The cylinder is turned to lie along z and moved forward by half its length, so that it
    // begins at the muzzle instead of being centred on it: a length of 10 would put its middle at
    // 5. The wider glow below uses the same placement and must stay in step with it.
    NoShadow(Part(world, "Beam", &body->transform(), cyl, model::Bright("LaserBeam", {1.0f, 0.92f, 0.45f, 1.0f}),
                  glm::vec3(0.0f, 0.0f, len * 0.5f), glm::vec3(0.16f * scale, len, 0.16f * scale), Euler(90.0f, 0.0f, 0.0f)));
    NoShadow(Part(world, "BeamGlow", &body->transform(), cyl, Glow("LaserBeamGlow", {0.5f, 0.25f, 0.05f, 0.35f}),
                  glm::vec3(0.0f, 0.0f, len * 0.5f), glm::vec3(0.5f * scale, len, 0.5f * scale), Euler(90.0f, 0.0f, 0.0f)));
    laser->laserBodyFx = body;
    laser->laserSfx = sfx;
    charge->SetActive(false);
    body->SetActive(false);
    return laser;
}

ScavengerDroneController* UniqueShotAssembly::BuildScavengerDrone(engine::World& world, int index) {
    // A small flying saucer with a glowing eye; it flies free at the top of the scene.
    GameObject* root = world.CreateObject(("ScavengerDrone" + std::to_string(index)).c_str());
    root->transform().SetPosition(kParked);
    // Unlike the projectiles, the whole root is inactive here, so whoever brings the drone into
    // play has to activate the object and not just an effect.
    root->SetActive(false);
    auto cyl = MeshFactory::Cylinder(14);
    Part(world, "Disc", &root->transform(), cyl, Lit("DroneDisc", {0.85f, 0.82f, 0.7f, 1.0f}), glm::vec3(0.0f, 1.2f, 0.0f),
         glm::vec3(0.4f, 0.06f, 0.4f));
    Part(world, "Dome", &root->transform(), MeshFactory::Sphere(6, 10), Lit("DroneDome", {0.3f, 0.35f, 0.4f, 1.0f}),
         glm::vec3(0.0f, 1.26f, 0.0f), glm::vec3(0.2f, 0.12f, 0.2f));
    NoShadow(Part(world, "Eye", &root->transform(), MeshFactory::Sphere(4, 6), model::Bright("DroneEye", {1.0f, 0.9f, 0.4f, 1.0f}),
                  glm::vec3(0.0f, 1.2f, 0.2f), glm::vec3(0.08f)));
    auto* drone = root->AddComponent<ScavengerDroneController>();
    // Placed 0.1 in front of the eye, so the muzzle flash appears ahead of the drone's face.
    drone->fireFx = Node(world, "DroneFire", &root->transform(), glm::vec3(0.0f, 1.2f, 0.3f));
    drone->fireFx->AddComponent<engine::ParticleSystem>(
        Aura({1.0f, 0.95f, 0.5f, 1.0f}, {1.0f, 0.7f, 0.2f, 1.0f}, 30.0f, 0.1f, 0.05f));
    drone->fireFx->SetActive(false);
    return drone;
}

// Builds the wave's controller and the ring it plays. The scale argument affects the look alone,
// since the contact radius is a constant of the controller. Lifting the root by 0.3 does not
// change who is hit, because the contact test uses x and z.
SonicShockController* UniqueShotAssembly::BuildShockWave(engine::World& world, Transform* parent, float scale) {
    GameObject* root = Node(world, "SonicShock", parent, glm::vec3(0.0f, 0.3f, 0.0f));
    auto* shock = root->AddComponent<SonicShockController>();
    GameObject* ring = Node(world, "ShockRing", &root->transform(), glm::vec3(0.0f));
    engine::ParticleSettings s;
    s.duration = 0.5f;
    s.maxParticles = 90;
    // All 80 particles leave at once, which makes a ring rather than a stream, and they fit under
    // the cap of 90.
    s.bursts = {{0.0f, 80}};
    s.lifetimeMin = 0.3f;
    s.lifetimeMax = 0.45f;
    // Chosen together with the lifetimes: at scale 1 a particle covers about 9 × 0.3 = 2.7 to 10 ×
    // 0.45 = 4.5 units, around the contact radius of 3. Changing one without the other makes the
    // ring disagree with the area that is hit.
    s.speedMin = 9.0f * scale;
    s.speedMax = 10.0f * scale;
    s.sizeMin = 0.3f;
    s.sizeMax = 0.45f;
    s.endSizeFactor = 1.8f;
    s.startColorA = {0.6f, 0.95f, 1.0f, 0.9f};
    s.startColorB = {0.9f, 1.0f, 1.0f, 0.8f};
    s.endColor = {0.3f, 0.7f, 1.0f, 0.0f};
    s.shape = engine::ParticleSettings::Shape::Cone;
    s.coneAngle = 88.0f;
    s.shapeRadius = 0.3f;
    ring->AddComponent<engine::ParticleSystem>(s);
    ring->SetActive(false);
    shock->sonickFx = ring;
    return shock;
}

namespace {

// Shared builder for the trails a tank leaves on the ground. T must be a component that can be
// added without arguments and has a trailFx field for the effect object. The root sits just above
// the ground and behind the body's centre, further back for a larger scale.
template <class T>
T* BuildTrail(engine::World& world, const char* name, Transform* body, const glm::vec4& color, const glm::vec4& ember,
              float scale) {
    GameObject* root = Node(world, name, body, glm::vec3(0.0f, 0.04f, -0.55f * scale));
    auto* trail = root->AddComponent<T>();
    // Strip and embers live on one object, so activating or hiding it switches both together.
    GameObject* fx = Node(world, "TrailFx", &root->transform(), glm::vec3(0.0f));
    engine::TrailSettings t;
    // Taken from the trail controller, so a change to the point life there also changes how long
    // the strip stays visible.
    t.time = GroundTrailController::kPointLife;
    t.startWidth = 1.3f * scale;
    t.endWidth = 0.6f * scale;
    t.startColor = color;
    t.endColor = glm::vec4(glm::vec3(color), 0.0f);
    t.minVertexDistance = 0.2f;
    // With points at least 0.2 apart, 128 of them cover about 25 units of driving, so a longer
    // visible strip would need a higher limit.
    t.maxPoints = 128;
    t.blend = engine::Material::Blend::Alpha;  // additive washes out to white on the sand
    fx->AddComponent<engine::TrailRenderer>(t)->Hide();
    // The colours are swapped on purpose of the fade: embers start near the ember colour and die
    // out in the strip's own colour.
    engine::ParticleSettings embers = Aura(ember, color, 25.0f, 0.18f * scale, 0.35f * scale);
    embers.blend = engine::Material::Blend::Alpha;
    fx->AddComponent<engine::ParticleSystem>(embers);
    fx->SetActive(false);
    trail->trailFx = fx;
    return trail;
}

}  // namespace

// Adds the fire colours and the ignition sound to the shared ground trail; without audio, touchSfx
// keeps its default.
BlazeController* UniqueShotAssembly::BuildBlaze(engine::World& world, Transform* body, UniqueShotAudio* audio, float scale) {
    auto* blaze = BuildTrail<BlazeController>(world, "Blaze", body, {0.95f, 0.3f, 0.05f, 0.7f}, {1.0f, 0.75f, 0.2f, 1.0f}, scale);
    if (audio) blaze->touchSfx = &audio->blazeIgnite;
    return blaze;
}

// Same construction as the blaze, with cold colours and the chime, so a change to the shared
// builder affects both trails.
PathOfFrostController* UniqueShotAssembly::BuildPathOfFrost(engine::World& world, Transform* body, UniqueShotAudio* audio,
                                                            float scale) {
    auto* frost =
        BuildTrail<PathOfFrostController>(world, "PathOfFrost", body, {0.3f, 0.7f, 1.0f, 0.65f}, {0.8f, 0.95f, 1.0f, 1.0f}, scale);
    if (audio) frost->touchSfx = &audio->frostChime;
    return frost;
}

// Fills the armament's shell and ball arrays, whose sizes decide how many objects are made, and
// adds a muzzle flash to each laser barrel. The barrels must already be in the armament when this
// runs.
void UniqueShotAssembly::BuildBattleShipShots(engine::World& world, Transform* shots, UniqueShotAudio* audio,
                                              BattleShipArmament& armament) {
    // Mesh and materials are created once, outside the loops, and shared by the shells; the balls
    // reuse the same sphere.
    auto sphere = MeshFactory::Sphere(6, 8);
    auto shellMat = model::Bright("BombardShell", {0.35f, 1.0f, 0.45f, 1.0f});
    for (std::size_t i = 0; i < armament.laserBullet.size(); ++i) {
        GameObject* root = Node(world, "LaserBullet", shots, kParked);
        GameObject* fx = Node(world, "LaserFx", &root->transform(), glm::vec3(0.0f));
        NoShadow(Part(world, "Shell", &fx->transform(), sphere, shellMat, glm::vec3(0.0f), glm::vec3(0.22f)));
        auto* shell = root->AddComponent<BattleShipLaserBulletController>();
        shell->laserFx = fx;
        // Two trails overlap: a narrow bright one that fades in 0.25 s inside a wide faint one
        // that lasts 0.5 s. Both hang on the root, so hiding the shell's model does not remove
        // them.
        shell->trail = AddTrail(world, "Trail", &root->transform(), 0.25f, 0.16f, {0.5f, 1.0f, 0.6f, 0.9f});
        shell->trail2 = AddTrail(world, "Trail2", &root->transform(), 0.5f, 0.35f, {0.2f, 0.8f, 0.4f, 0.35f});
        shell->explosionFx = BuildBurst(world, "ShellExplosion", &root->transform(), {0.7f, 1.0f, 0.7f, 1.0f},
                                        {0.2f, 0.9f, 0.4f, 1.0f}, 14, 3.0f, 0.3f, 0.35f);
        if (audio) shell->explosionSfx = &audio->bombardHit;
        fx->SetActive(false);
        armament.laserBullet[i] = shell;
    }
    auto ballMat = model::Bright("CannonBall", {0.3f, 0.6f, 1.0f, 1.0f});
    auto haloMat = Glow("CannonHalo", {0.1f, 0.2f, 0.5f, 0.45f});
    for (std::size_t i = 0; i < armament.cannonBall.size(); ++i) {
        GameObject* root = Node(world, "CannonBall", shots, kParked);
        GameObject* fx = Node(world, "CannonFx", &root->transform(), glm::vec3(0.0f, 0.5f, 0.0f));
        NoShadow(Part(world, "Ball", &fx->transform(), sphere, ballMat, glm::vec3(0.0f), glm::vec3(0.5f)));
        // Longer along z than across, 1.4 against 0.9, which draws the glow out along the ball's
        // forward axis.
        NoShadow(Part(world, "Halo", &fx->transform(), sphere, haloMat, glm::vec3(0.0f), glm::vec3(0.9f, 0.9f, 1.4f)));
        engine::TrailSettings t;
        t.time = 0.3f;
        t.startWidth = 0.7f;
        t.startColor = {0.4f, 0.7f, 1.0f, 0.7f};
        t.endColor = {0.4f, 0.7f, 1.0f, 0.0f};
        // Sits on the effect node itself instead of a node from AddTrail, so it is hidden and
        // shown together with the ball and needs no call of its own here.
        fx->AddComponent<engine::TrailRenderer>(t);
        auto* ball = root->AddComponent<BattleShipCannonBallController>();
        ball->cannonFx = fx;
        if (audio) ball->hitSfx = &audio->cannonHit;
        fx->SetActive(false);
        armament.cannonBall[i] = ball;
    }
    // The flashes are appended in barrel order, so entry i belongs to barrel i as long as fireFx
    // was empty before. A second call on the same armament would add a second set. Each flash is a
    // child of its barrel and so follows its aim.
    for (Transform* barrel : armament.laserBarrel)
        armament.fireFx.push_back(BuildBurst(world, "LaserMuzzle", barrel, {0.7f, 1.0f, 0.7f, 1.0f}, {0.3f, 1.0f, 0.5f, 1.0f},
                                             8, 2.0f, 0.2f, 0.15f));
}

}  // namespace qs
