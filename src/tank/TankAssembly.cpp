/*
 * Builds battle objects out of primitive meshes and components: a complete tank, the armory with
 * its bullet template, the on-screen sticks and the buff effects. The builders create nodes, hang
 * parts under them and hand the pointers to a controller component that works with them later. In
 * BuildTank the order matters: barrel anchors come before the muzzle flashes that hang on them,
 * both come before the weapon, which the caller may supply, and the root is activated last. Tank
 * parts of one colour share a material, so changing that material changes them together.
 */
#include "tank/TankAssembly.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/UiSystem.h"
#include "core/UserConfig.h"
#include "tank/ArmoryController.h"
#include "tank/BulletController.h"
#include "tank/JoypadUIController.h"
#include "tank/ModelParts.h"
#include "tank/TankBuffController.h"
#include "tank/TankController.h"
#include "tank/TankModelController.h"
#include "tank/TankMotor.h"
#include "tank/TankWeaponController.h"
#include "tank/abilities/AbilityAssembly.h"

namespace qs {

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshFactory;
using engine::MeshRenderer;
using engine::Transform;
using model::Euler;
using model::Glow;
using model::Lit;
using model::Node;
using model::Part;

// Tank layout (units; the tank's hit square is 1 × 1).
constexpr float kHullWidth = 0.78f, kHullHeight = 0.30f, kHullLength = 1.00f, kHullY = 0.34f;
// A track's inner side is at 0.46 - 0.11 = 0.35, inside the hull's half width of 0.39, so the two
// overlap and leave no gap. Widening the hull or moving the tracks has to keep this.
constexpr float kTrackWidth = 0.22f, kTrackHeight = 0.30f, kTrackLength = 1.14f, kTrackX = 0.46f, kTrackY = 0.17f;
constexpr float kTurretY = 0.58f, kTurretDiameter = 0.58f, kTurretHeight = 0.22f;
// The barrel length and kMuzzleZ are set separately: a longer barrel does not move the point where
// bullets leave.
constexpr float kBarrelDiameter = 0.12f, kBarrelLength = 0.62f;
constexpr float kMuzzleZ = 0.78f;  // main muzzle, in front of the turret centre

}  // namespace

TankController* TankAssembly::BuildTank(engine::World& world, const char* name, const Paint& paint,
                                        Transform* parent, const WeaponFactory& makeWeapon) {
    GameObject* root = world.CreateObject(name, parent);
    root->SetActive(false);  // components wire up before anything runs

    GameObject* model = Node(world, "TankModel", &root->transform(), glm::vec3(0.0f));
    GameObject* body = Node(world, "Body", &model->transform(), glm::vec3(0.0f));

    // One material per paint role, shared by its parts: the barrel material also colours the
    // wheels, and the trim material both the stripe and the hatch.
    auto hullMat = Lit("TankHull", paint.hull);
    auto turretMat = Lit("TankTurret", paint.turret);
    auto trackMat = Lit("TankTracks", paint.tracks);
    auto barrelMat = Lit("TankBarrel", paint.barrel);
    auto trimMat = Lit("TankTrim", paint.trim);
    auto box = MeshFactory::BevelledBox(0.12f, 2);
    auto cylinder = MeshFactory::Cylinder(20);

    Transform* b = &body->transform();
    Part(world, "Hull", b, box, hullMat, {0.0f, kHullY, 0.0f}, {kHullWidth, kHullHeight, kHullLength});
    Part(world, "Glacis", b, box, hullMat, {0.0f, kHullY + 0.06f, kHullLength * 0.47f},
         {kHullWidth * 0.92f, kHullHeight * 0.6f, 0.22f}, Euler(-28.0f, 0.0f, 0.0f));
    Part(world, "TrackLeft", b, box, trackMat, {-kTrackX, kTrackY, 0.0f}, {kTrackWidth, kTrackHeight, kTrackLength});
    Part(world, "TrackRight", b, box, trackMat, {kTrackX, kTrackY, 0.0f}, {kTrackWidth, kTrackHeight, kTrackLength});
    for (int i = 0; i < 3; ++i) {
        // Three wheels a side, at z = -0.38, 0 and 0.38. Their x of 0.46 + 0.115 = 0.575 lies just
        // past the track's outer side at 0.57, so the discs show, and the 90 degree roll turns the
        // cylinder's axis sideways.
        const float z = -0.38f + 0.38f * static_cast<float>(i);
        for (float side : {-1.0f, 1.0f})
            Part(world, "Wheel", b, cylinder, barrelMat, {side * (kTrackX + 0.115f), kTrackY, z}, {0.2f, 0.02f, 0.2f},
                 Euler(0.0f, 0.0f, 90.0f));
    }
    Part(world, "Stripe", b, box, trimMat, {0.0f, kHullY + kHullHeight * 0.5f, -0.3f}, {kHullWidth * 0.8f, 0.02f, 0.08f});

    // The turret turns on its own; barrels and muzzles hang under it.
    GameObject* turret = Node(world, "Turret", &model->transform(), {0.0f, kTurretY, 0.0f});
    Transform* t = &turret->transform();
    Part(world, "TurretBase", t, cylinder, turretMat, {0.0f, 0.0f, 0.0f}, {kTurretDiameter, kTurretHeight, kTurretDiameter});
    Part(world, "TurretTop", t, box, turretMat, {0.0f, 0.1f, -0.04f}, {0.40f, 0.14f, 0.44f});
    Part(world, "Hatch", t, cylinder, trimMat, {0.08f, 0.18f, -0.1f}, {0.14f, 0.03f, 0.14f});
    // An unscaled node that carries the tube and the muzzle brake, so moving it shifts both
    // without stretching them. Its starting position is stored below as mainBarrelRest.
    GameObject* barrelVisual = Node(world, "MainBarrel", t, {0.0f, 0.02f, 0.0f});
    // The tube starts 0.22 ahead of the turret centre; its middle is at 0.22 + 0.31 = 0.53 and its
    // front end at 0.84. The 90 degree pitch lays the upright cylinder along z.
    Part(world, "Tube", &barrelVisual->transform(), cylinder, barrelMat, {0.0f, 0.0f, 0.22f + kBarrelLength * 0.5f},
         {kBarrelDiameter, kBarrelLength, kBarrelDiameter}, Euler(90.0f, 0.0f, 0.0f));
    Part(world, "MuzzleBrake", &barrelVisual->transform(), cylinder, barrelMat,
         {0.0f, 0.0f, 0.22f + kBarrelLength - 0.04f}, {kBarrelDiameter * 1.5f, 0.1f, kBarrelDiameter * 1.5f},
         Euler(90.0f, 0.0f, 0.0f));

    auto* modelCtrl = model->AddComponent<TankModelController>();
    modelCtrl->turret = t;
    modelCtrl->mainBarrelVisual = &barrelVisual->transform();
    modelCtrl->mainBarrelRest = barrelVisual->transform().localPosition();
    // Pairs each shared material with the colour it was built with. These are the same instances
    // the parts draw with, so a new tank part with its own material needs an entry here to be
    // covered by the list.
    modelCtrl->paints = {{hullMat, paint.hull},     {turretMat, paint.turret}, {trackMat, paint.tracks},
                         {barrelMat, paint.barrel}, {trimMat, paint.trim}};

    // Barrel anchors: where bullets leave and which way they fly.
    struct Anchor {
        const char* name;
        glm::vec3 pos;
        float yaw;
    };
    // The position in this table is the barrel index, and the flashes below rely on it: 3 faces
    // back, 4 left and 5 right, while 1 and 2 are splayed 15 degrees to either side of 0.
    // Reordering the rows would put flashes on the wrong barrels. Positions and yaws are relative
    // to the turret, so the anchors turn with it.
    const Anchor anchors[TankModelController::kBarrelCount] = {
        {"Barrel0", {0.0f, 0.02f, kMuzzleZ}, 0.0f},    {"Barrel1", {-0.16f, 0.02f, 0.6f}, -15.0f},
        {"Barrel2", {0.16f, 0.02f, 0.6f}, 15.0f},      {"Barrel3", {0.0f, 0.02f, -0.45f}, 180.0f},
        {"Barrel4", {-0.36f, 0.02f, 0.0f}, -90.0f},    {"Barrel5", {0.36f, 0.02f, 0.0f}, 90.0f},
    };
    for (int i = 0; i < TankModelController::kBarrelCount; ++i)
        modelCtrl->barrel[static_cast<std::size_t>(i)] =
            &Node(world, anchors[i].name, t, anchors[i].pos, Euler(0.0f, anchors[i].yaw, 0.0f))->transform();

    auto flashMat = Glow("MuzzleFlash", {1.0f, 0.78f, 0.35f, 1.0f});
    auto sphere = MeshFactory::Sphere(8, 12);
    // Each flash starts inactive and hangs on a barrel anchor, so it follows the turret's turn.
    // The offset is in the anchor's own axes, where z is the direction of fire.
    auto flash = [&](const char* n, Transform* at, const glm::vec3& offset) {
        GameObject* fx = Part(world, n, at, sphere, flashMat, offset, {0.22f, 0.22f, 0.34f});
        fx->SetActive(false);
        return fx;
    };
    Transform* b0 = modelCtrl->barrel[0];
    modelCtrl->fireFx[TankModelController::MainFx] = flash("FireFx", b0, {0.0f, 0.0f, 0.08f});
    GameObject* dbl = flash("DoubleFireFx", b0, {-0.1f, 0.0f, 0.08f});
    // The second flash is a child of the first and inherits its scale of 0.22, so the offset is
    // divided by it: 0.2 / 0.22 x 0.22 = 0.2 units. The pair therefore sits at x = -0.1 and 0.1,
    // and switching the parent shows or hides both. Changing the x scale in the flash helper means
    // changing this divisor too.
    Part(world, "DoubleFireFxB", &dbl->transform(), sphere, flashMat, {0.2f / 0.22f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    modelCtrl->fireFx[TankModelController::DoubleFx] = dbl;
    modelCtrl->fireFx[TankModelController::LeftFx] = flash("LeftFireFx", modelCtrl->barrel[4], {0.0f, 0.0f, 0.05f});
    modelCtrl->fireFx[TankModelController::RightFx] = flash("RightFireFx", modelCtrl->barrel[5], {0.0f, 0.0f, 0.05f});
    modelCtrl->fireFx[TankModelController::BackFx] = flash("BackFireFx", modelCtrl->barrel[3], {0.0f, 0.0f, 0.05f});

    // The aim indicator: a thin glowing line ahead of the barrel, shown while aiming.
    GameObject* aim = Part(world, "AttackDir", t, MeshFactory::Box(), Glow("AimLine", {1.0f, 1.0f, 1.0f, 0.35f}),
                           {0.0f, -0.5f, 2.2f}, {0.05f, 0.01f, 2.6f});
    // Centred at 2.2 and 2.6 long, the line runs from 0.9 to 3.5 ahead of the turret centre,
    // starting past the muzzle at 0.78. Its height above the model's origin is 0.58 - 0.5 = 0.08.
    aim->GetComponent<MeshRenderer>()->castShadows = false;

    // Called only now so that the factory gets a model whose barrels and flashes are already
    // filled in. A missing factory, or one that returns null, leads to the plain weapon, so weapon
    // is set before the aim line is attached.
    TankWeaponController* weapon = makeWeapon ? makeWeapon(*model, *modelCtrl) : nullptr;
    if (!weapon) weapon = model->AddComponent<TankWeaponController>();
    weapon->attackDirImage = aim;

    // The speed-up trail, hidden until the ability is chosen.
    GameObject* trail = Node(world, "SpeedUpTrail", b, {0.0f, 0.03f, -0.5f});
    engine::TrailSettings trailSettings;
    trailSettings.time = 0.35f;
    trailSettings.startWidth = 0.7f;
    // Both ends have the same red, green and blue; only the alpha differs, from 0.6 to 0, so the
    // trail fades out without changing hue.
    trailSettings.startColor = {0.4f, 0.85f, 1.0f, 0.6f};
    trailSettings.endColor = {0.4f, 0.85f, 1.0f, 0.0f};
    trail->AddComponent<engine::TrailRenderer>(trailSettings);
    trail->SetActive(false);

    // The trigger square the gift box and boss attacks meet (cube contacts are tested by the tank).
    auto* collider = root->AddComponent<engine::Collider>();
    // tankNormalSize is doubled because it serves as half a side: 0.5 would give a 1 x 1 box.
    collider->SetBox(glm::vec2(2.0f * UserConfig::tankNormalSize));

    // Death explosion: a fireball burst with smoke, half a unit up.
    GameObject* explosion = Node(world, "ExplosionFx", &root->transform(), {0.0f, 0.5f, 0.0f});
    engine::ParticleSettings fire;
    fire.duration = 1.2f;
    fire.maxParticles = 90;
    // The bursts add up to 60 + 25 = 85 particles, within the cap of 90. The last ones start at
    // 0.12 s and live at most 1.0 s, so they are gone by 1.12 s, before the 1.2 s duration ends.
    // Larger or later bursts need maxParticles and duration raised with them.
    fire.bursts = {{0.0f, 60}, {0.12f, 25}};
    fire.lifetimeMin = 0.4f;
    fire.lifetimeMax = 1.0f;
    fire.speedMin = 2.0f;
    fire.speedMax = 6.5f;
    fire.sizeMin = 0.35f;
    fire.sizeMax = 0.8f;
    fire.endSizeFactor = 1.6f;
    fire.startColorA = {1.0f, 0.75f, 0.25f, 1.0f};
    fire.startColorB = {1.0f, 0.35f, 0.1f, 1.0f};
    fire.endColor = {0.25f, 0.22f, 0.2f, 0.0f};
    fire.drag = 2.5f;
    fire.gravity = -0.15f;
    fire.shape = engine::ParticleSettings::Shape::Hemisphere;
    fire.shapeRadius = 0.4f;
    explosion->AddComponent<engine::ParticleSystem>(fire);
    // The explosion hangs from the root and not from the model, so hiding or turning the model
    // leaves it alone.
    explosion->SetActive(false);

    // Repair: green sparks rising around the tank.
    GameObject* heal = Node(world, "HealFx", &root->transform(), {0.0f, 1.6f, 0.0f});
    engine::ParticleSettings sparks;
    sparks.duration = 1.0f;
    sparks.maxParticles = 40;
    sparks.bursts = {{0.0f, 30}};
    sparks.lifetimeMin = 0.6f;
    sparks.lifetimeMax = 1.1f;
    sparks.speedMin = 0.6f;
    sparks.speedMax = 1.8f;
    sparks.sizeMin = 0.15f;
    sparks.sizeMax = 0.3f;
    sparks.startColorA = {0.45f, 1.0f, 0.5f, 1.0f};
    sparks.startColorB = {0.8f, 1.0f, 0.6f, 1.0f};
    sparks.gravity = -0.25f;
    sparks.shape = engine::ParticleSettings::Shape::Sphere;
    sparks.shapeRadius = 0.7f;
    // Simulated in the node's own space, so the sparks move along with a tank that drives on while
    // being repaired.
    sparks.worldSpace = false;
    heal->AddComponent<engine::ParticleSystem>(sparks);
    heal->SetActive(false);

    // The motor is handed the model node, not the root: the collider and the two particle effects
    // sit outside the node it is given.
    auto* motor = root->AddComponent<TankMotor>();
    motor->tankModelTransform = &model->transform();
    auto* tank = root->AddComponent<TankController>();
    tank->speedUpTrail = trail;
    tank->explosionFx = explosion;
    tank->healFx = heal;
    tank->localCollider = collider;
    // Comes after the last reference is stored. A component or field added below this line would
    // miss the inactive phase that the wiring relies on.
    root->SetActive(true);
    return tank;
}

// Returns the root still inactive, unlike BuildTank, so the template itself neither shows nor
// runs. Whoever makes a bullet from it has to activate the copy.
GameObject* TankAssembly::BuildBulletTemplate(engine::World& world, Transform* parent) {
    GameObject* root = world.CreateObject("Bullet", parent);
    root->SetActive(false);
    GameObject* obj = Node(world, "BulletObj", &root->transform(), glm::vec3(0.0f));
    auto shell = Lit("Bullet", {1.0f, 0.85f, 0.3f, 1.0f});
    Part(world, "Shell", &obj->transform(), MeshFactory::Sphere(3, 6), shell, {0.0f, 0.0f, 0.0f}, {0.32f, 0.32f, 0.7f})
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;
    // The halo has its own node beside BulletObj, so it can be switched without touching the
    // shell. It is about 1.4 times the shell's size and set back by 0.1, which makes the glow
    // trail slightly behind.
    GameObject* power = Node(world, "PowerUp", &root->transform(), glm::vec3(0.0f));
    Part(world, "Halo", &power->transform(), MeshFactory::Sphere(3, 6), Glow("BulletPowerUp", {1.0f, 0.4f, 0.2f, 0.6f}),
         {0.0f, 0.0f, -0.1f}, {0.46f, 0.46f, 0.95f})
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;

    auto* bullet = root->AddComponent<BulletController>();
    bullet->bulletObj = obj;
    // Relies on the shell being the first child of BulletObj; a part added before it would be
    // taken as the bullet's renderer instead.
    bullet->bulletRenderer = obj->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
    bullet->powerUpObj = power;
    // Bullets fly at the height of the muzzles.
    return root;
}

// The armory object is active, but the bullet template under it is not. As a child, the template
// shares the armory's place in the scene tree.
ArmoryController* TankAssembly::BuildArmory(engine::World& world, Transform* parent) {
    GameObject* go = world.CreateObject("ArmoryController", parent);
    auto* armory = go->AddComponent<ArmoryController>();
    armory->bulletTemplate = BuildBulletTemplate(world, &go->transform());
    AbilityAssembly::BuildInto(world, *armory);
    return armory;
}

JoypadUIController* TankAssembly::BuildJoypad(engine::World& world, Transform* parent) {
    GameObject* go = world.CreateObject("JoypadUIController", parent);
    auto* joypad = go->AddComponent<JoypadUIController>();

    // The stick canvas: drawn over the HUD, never catching pointers itself (the joypad reads
    // them directly, so the sticks work under the autoplayer's and a person's thumbs alike).
    GameObject* canvasObj = world.CreateObject("JoypadCanvas", &go->transform());
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kJoypadSortingOrder;
    canvas->receivesInput = false;
    // Without a UI system the sprites stay null, yet the canvas and the four images are still
    // made, so the visuals' pointers are filled in either case.
    engine::UiSystem* ui = engine::UiSystem::Current();
    const engine::Sprite* baseSprite = ui ? ui->sprites().Load("icons/joypad_base") : nullptr;
    const engine::Sprite* knobSprite = ui ? ui->sprites().Load("icons/joypad_knob") : nullptr;
    // Makes one square image under the stick canvas. They start at position zero, since the rest
    // positions belong to the joypad, and do not take raycasts.
    auto image = [&](const char* name, const engine::Sprite* sprite, float size, const glm::vec4& color) {
        GameObject* o = world.CreateObject(name, &canvasObj->transform());
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->Place(glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(size));
        auto* img = o->AddComponent<engine::Image>();
        img->sprite = sprite;
        img->color = color;
        img->raycastTarget = false;
        return rt;
    };
    // The base is 2 x (95 + 45) = 280 units wide, leaving a rim of 45 around the knob centre's
    // travel. A 110 unit knob pushed fully out reaches 95 + 55 = 150 from the centre, 10 past the
    // base's edge.
    const float baseSize = 2.0f * (JoypadUIController::kStickRadius + 45.0f);
    joypad->visuals.canvas = canvas;
    joypad->visuals.moveBase = image("MoveJoypad", baseSprite, baseSize, {1.0f, 1.0f, 1.0f, 0.75f});
    joypad->visuals.moveKnob = image("MoveFingerPoint", knobSprite, 110.0f, {1.0f, 1.0f, 1.0f, 0.95f});
    joypad->visuals.aimBase = image("WeaponJoypad", baseSprite, baseSize, {1.0f, 0.82f, 0.7f, 0.75f});
    joypad->visuals.aimKnob = image("AimFingerPoint", knobSprite, 110.0f, {1.0f, 0.9f, 0.82f, 0.95f});
    // Starts switched off, in step with the joypad's isJoypadShown, which is false by default.
    canvas->SetEnabled(false);
    return joypad;
}

TankBuffController* TankAssembly::BuildTankBuff(engine::World& world, Transform* parent) {
    GameObject* go = world.CreateObject("TankBuffController", parent);
    auto* buff = go->AddComponent<TankBuffController>();
    auto ring = MeshFactory::Cylinder(24);
    // The three rings share a mesh, size and height and differ in colour; each gets its own
    // material from Glow, so changing one leaves the others as they are. They start inactive, and
    // the name serves both the object and its material.
    auto fx = [&](const char* name, const glm::vec4& color) {
        GameObject* o = Part(world, name, &go->transform(), ring, Glow(name, color), {0.0f, 0.04f, 0.0f}, {1.6f, 0.02f, 1.6f});
        o->GetComponent<MeshRenderer>()->castShadows = false;
        o->SetActive(false);
        return o;
    };
    buff->FrenzyFx = fx("FrenzyFx", {1.0f, 0.55f, 0.1f, 0.5f});
    buff->RampageFx = fx("RampageFx", {1.0f, 0.15f, 0.15f, 0.5f});
    buff->EscapeSystemFx = fx("EscapeSystemFx", {0.3f, 0.8f, 1.0f, 0.5f});
    // The shields are built by AbilityAssembly straight into the same controller, after the rings
    // are stored.
    AbilityAssembly::BuildShields(world, *buff);
    return buff;
}

}  // namespace qs
