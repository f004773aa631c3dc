/*
 * Builds each sub tank as an inactive object tree: a common body, the type's look, its weapon
 * component with its shots, then the muzzles and the SubTankController. The order matters, because
 * the look supplies parts that some weapons need, and the controller's Awake searches the same
 * object for the weapon. Shots that carry their own damage source are marked as the sub tank's
 * while they are being wired. The root is switched on once everything is connected, and
 * BuildSubTanks collects the results in an array indexed by tank type.
 */
#include "tank/subtanks/SubTankAssembly.h"

#include <string>
#include <vector>

#include "engine/render/MeshFactory.h"
#include "tank/Balance.h"
#include "tank/ModelParts.h"
#include "tank/subtanks/SubBattleShipWeaponController.h"
#include "tank/subtanks/SubBlazeWeaponController.h"
#include "tank/subtanks/SubDestroyerMK2WeaponController.h"
#include "tank/subtanks/SubFrostTankWeaponController.h"
#include "tank/subtanks/SubGatlingMK2WeaponController.h"
#include "tank/subtanks/SubLaserTankWeaponController.h"
#include "tank/subtanks/SubMammothMK2WeaponController.h"
#include "tank/subtanks/SubMammothWeaponController.h"
#include "tank/subtanks/SubPlasmaWeaponController.h"
#include "tank/subtanks/SubSonicWeaponController.h"
#include "tank/subtanks/SubTankController.h"
#include "tank/subtanks/SubTeslaWeaponController.h"
#include "tank/types/TankTypeAssembly.h"
#include "tank/types/TankTypeLook.h"
#include "tank/unique/BattleShipCannonBallController.h"
#include "tank/unique/BattleShipLaserBulletController.h"
#include "tank/unique/LaserController.h"
#include "tank/unique/LightningBoltController.h"
#include "tank/unique/PlasmaBallController.h"
#include "tank/unique/ScavengerDroneController.h"
#include "tank/unique/SonicShockController.h"
#include "tank/unique/SwarmMissileController.h"
#include "tank/unique/SwarmMissilePodController.h"
#include "tank/unique/UniqueShotAssembly.h"
#include "tank/unique/UniqueShotAudio.h"

namespace qs {

using engine::GameObject;
using engine::MeshFactory;
using engine::Transform;
using model::Euler;
using model::Lit;
using model::Node;
using model::Part;
using Type = UserConfig::TankType;

namespace {

// Pointers into the tree that BuildBody creates. Looks attach to the turret and barrelVisual,
// muzzles and turret weapons hang from the turret, and the blaze and frost trails hang from the
// body.
struct Body {
    GameObject* root = nullptr;
    Transform* turret = nullptr;
    Transform* barrelVisual = nullptr;
    Transform* body = nullptr;
};

// The common small tank: hull, tracks, turret and a barrel, at kScale of the main tank.
Body BuildBody(engine::World& world, const char* name, const TankAssembly::Paint& paint) {
    constexpr float s = SubTankAssembly::kScale;
    Body b;
    b.root = world.CreateObject(name);
    // The root stays inactive during assembly, so the creation steps wait until BuildSubTank has
    // filled in the weapon's fields.
    b.root->SetActive(false);
    GameObject* body = Node(world, "Body", &b.root->transform(), glm::vec3(0.0f));
    b.body = &body->transform();
    auto box = MeshFactory::BevelledBox(0.12f, 2);
    auto cyl = MeshFactory::Cylinder(18);
    auto hull = Lit("SubHull", paint.hull);
    auto tracks = Lit("SubTracks", paint.tracks);
    auto barrel = Lit("SubBarrel", paint.barrel);
    // Positions and sizes are written at full scale and multiplied by s, so the hull's length of
    // 1.0 becomes 0.6.
    Part(world, "Hull", b.body, box, hull, glm::vec3(0.0f, 0.34f, 0.0f) * s, glm::vec3(0.78f, 0.3f, 1.0f) * s);
    // The sign mirrors one track to each side: x is -0.46 and 0.46, or -0.276 and 0.276 after
    // scaling.
    for (float side : {-1.0f, 1.0f})
        Part(world, "Track", b.body, box, tracks, glm::vec3(0.46f * side, 0.17f, 0.0f) * s, glm::vec3(0.22f, 0.3f, 1.14f) * s);
    Part(world, "Stripe", b.body, box, Lit("SubTrim", paint.trim), glm::vec3(0.0f, 0.5f, -0.3f) * s,
         glm::vec3(0.62f, 0.02f, 0.08f) * s);
    // The turret is a pivot of its own, so aiming can swing it with its barrel and muzzles while
    // the hull keeps its heading.
    GameObject* turret = Node(world, "Turret", &b.root->transform(), glm::vec3(0.0f, 0.58f, 0.0f) * s);
    b.turret = &turret->transform();
    Part(world, "TurretBase", b.turret, cyl, Lit("SubTurret", paint.turret), glm::vec3(0.0f), glm::vec3(0.58f, 0.22f, 0.58f) * s);
    // A separate node for the barrel gives Decorate a handle on it apart from the rest of the
    // turret.
    GameObject* visual = Node(world, "MainBarrel", b.turret, glm::vec3(0.0f, 0.02f, 0.0f) * s);
    b.barrelVisual = &visual->transform();
    // The 90-degree turn about x brings the length of 0.62, set on the y scale, onto the z axis,
    // so the tube points forward.
    Part(world, "Tube", b.barrelVisual, cyl, barrel, glm::vec3(0.0f, 0.0f, 0.53f) * s, glm::vec3(0.12f, 0.62f, 0.12f) * s,
         Euler(90.0f, 0.0f, 0.0f));
    return b;
}

// Where the sub tank's bullets leave: one muzzle, or one per visible tube of the type.
std::vector<Transform*> Barrels(engine::World& world, Type type, Transform* turret) {
    // FireVolley sends one bullet with the full main damage from each muzzle, so the number of
    // entries here also sets the strength of a volley: two muzzles double it and three triple it.
    constexpr float s = SubTankAssembly::kScale;
    std::vector<float> xs{0.0f};
    if (type == Type::Mammoth || type == Type::MammothMk2) xs = {-0.09f, 0.09f};
    if (type == Type::BattleShip) xs = {-0.12f, 0.0f, 0.12f};
    std::vector<Transform*> barrels;
    // Muzzles are children of the turret and so turn with the aim. An x of 0.12 and a z of 0.8 end
    // up at 0.072 and 0.48 after scaling.
    for (float x : xs) barrels.push_back(&Node(world, "Muzzle", turret, glm::vec3(x, 0.02f, 0.8f) * s)->transform());
    return barrels;
}

// Returns the concrete type, so a case can fill in that type's own fields before the weapon is
// kept as a base pointer.
template <class W>
W* AddWeapon(GameObject* root) {
    return root->AddComponent<W>();
}

}  // namespace

// Each TankType needs a case in the switch, because weapon is dereferenced right after it. The
// audio pointer may be null: it is tested before a sound is taken from it here, and is otherwise
// passed on as it is.
SubTankController* SubTankAssembly::BuildSubTank(engine::World& world, Type type, Transform* shots, UniqueShotAudio* audio) {
    const std::string name = std::string("Sub") + TankTypeAssembly::TankName(type);
    Body b = BuildBody(world, name.c_str(), TankTypeLook::PaintOf(type));
    const TankTypeLook::Parts parts = TankTypeLook::Decorate(world, type, b.turret, b.barrelVisual, kScale);
    GameObject* root = b.root;
    SubTankWeaponController* weapon = nullptr;
    switch (type) {
        // The plain Destroyer uses the base weapon class directly, with no subclass.
        case Type::Destroyer: weapon = AddWeapon<SubTankWeaponController>(root); break;
        case Type::DestroyerMk2: weapon = AddWeapon<SubDestroyerMK2WeaponController>(root); break;
        case Type::Gatling: {
            auto* w = AddWeapon<SubGatlingWeaponController>(root);
            // This is the part made by Decorate; LateUpdate leaves the spin out if it is null.
            w->minigun = parts.minigun;
            weapon = w;
            break;
        }
        case Type::GatlingMk2: {
            auto* w = AddWeapon<SubGatlingMK2WeaponController>(root);
            w->minigun = parts.minigun;
            weapon = w;
            break;
        }
        case Type::Mammoth: weapon = AddWeapon<SubMammothWeaponController>(root); break;
        case Type::MammothMk2: {
            auto* w = AddWeapon<SubMammothMK2WeaponController>(root);
            w->swarmMissilePod = UniqueShotAssembly::BuildMissilePod(world, b.turret, shots, audio, kScale);
            // Missiles carry their own damage source, so they are marked here once. Gun bullets
            // are marked at each shot in FireVolley instead.
            for (SwarmMissileController* m : w->swarmMissilePod->swarmMissile) m->damageSource = DamageSource::SubTank();
            weapon = w;
            break;
        }
        case Type::Tesla: {
            auto* w = AddWeapon<SubTeslaWeaponController>(root);
            w->lightningBolt = UniqueShotAssembly::BuildTeslaCoil(world, b.turret, audio ? &audio->subTeslaArc : nullptr, kScale);
            // The bolt is marked as the sub tank's for the same reason as the missiles.
            w->lightningBolt->damageSource = DamageSource::SubTank();
            weapon = w;
            break;
        }
        case Type::Plasma: {
            auto* w = AddWeapon<SubPlasmaWeaponController>(root);
            UniqueShotAssembly::BuildPlasmaLauncher(world, shots, audio, w->plasma);
            w->plasma.plasmaMainBullet->damageSource = DamageSource::SubTank();
            // The split balls are separate objects from the main one and need the mark too.
            for (PlasmaBallController* ball : w->plasma.seperatePlasmaBullet) ball->damageSource = DamageSource::SubTank();
            weapon = w;
            break;
        }
        case Type::PhotonCruiser: {
            std::vector<ScavengerDroneController*> drones;
            // At least one drone is built, even when the balance value is 0.
            const int count = std::max(1, Balance().scavengerDroneCount);
            for (int i = 0; i < count; ++i) drones.push_back(UniqueShotAssembly::BuildScavengerDrone(world, 100 + i));
            for (ScavengerDroneController* d : drones) d->gameObject().transform().SetLocalScale(glm::vec3(kScale));
            auto* w = AddWeapon<SubLaserTankWeaponController>(root);
            // The local list is empty of use after this move, so the next loop goes through the
            // weapon's own list.
            w->scavengerDroneList = std::move(drones);
            // The drones are built without this root as parent, so they are hidden here on their
            // own account.
            for (ScavengerDroneController* d : w->scavengerDroneList) d->gameObject().SetActive(false);
            // The laser gets its own node at the same spot as the single bullet muzzle that
            // Barrels adds later.
            Transform* muzzle = &Node(world, "LaserMuzzle", b.turret, glm::vec3(0.0f, 0.02f, 0.8f) * kScale)->transform();
            w->laser = UniqueShotAssembly::BuildLaser(world, muzzle, audio ? &audio->subPhotonLaser : nullptr, kScale);
            w->laser->damageSource = DamageSource::SubTank();
            weapon = w;
            break;
        }
        case Type::Sonic: {
            auto* w = AddWeapon<SubSonicWeaponController>(root);
            // The wave is attached to the root, not the turret, so aiming does not turn it.
            w->sonicShock = UniqueShotAssembly::BuildShockWave(world, &root->transform(), kScale);
            w->sonicShock->damageSource = DamageSource::SubTank();
            if (audio) w->shockWaveSfx = &audio->shockWave;
            weapon = w;
            break;
        }
        case Type::BattleShip: {
            auto* w = AddWeapon<SubBattleShipWeaponController>(root);
            w->armament.laserBarrel = parts.laserBarrels;
            UniqueShotAssembly::BuildBattleShipShots(world, shots, audio, w->armament);
            for (BattleShipLaserBulletController* shell : w->armament.laserBullet) shell->damageSource = DamageSource::SubTank();
            // Shells and cannon balls are marked separately, since bombardment and salvo use
            // different objects.
            for (BattleShipCannonBallController* ball : w->armament.cannonBall) ball->damageSource = DamageSource::SubTank();
            weapon = w;
            break;
        }
        case Type::BlazeTank: {
            auto* w = AddWeapon<SubBlazeWeaponController>(root);
            // Attached to the body, the trail follows the hull and ignores the turret's aim.
            w->blaze = UniqueShotAssembly::BuildBlaze(world, b.body, audio, kScale);
            weapon = w;
            break;
        }
        case Type::Frost: {
            auto* w = AddWeapon<SubFrostTankWeaponController>(root);
            w->pathOfFrost = UniqueShotAssembly::BuildPathOfFrost(world, b.body, audio, kScale);
            weapon = w;
            break;
        }
    }
    // The base class aims with this turret and fires from these muzzles, so both are set for every
    // type.
    weapon->turret = b.turret;
    weapon->barrel = Barrels(world, type, b.turret);
    auto* sub = root->AddComponent<SubTankController>();
    root->SetActive(true);  // creation steps run once, then it waits hidden
    root->SetActive(false);
    return sub;
}

SubTankAssembly::SubTanks SubTankAssembly::BuildSubTanks(engine::World& world, Transform* shots, UniqueShotAudio* audio) {
    SubTanks subs{};
    // The loop counter doubles as the TankType, so the enum values must run from 0 to tankCount -
    // 1; subs[i] is then the tank of type i.
    for (int i = 0; i < UserConfig::tankCount; ++i)
        subs[static_cast<std::size_t>(i)] = BuildSubTank(world, static_cast<Type>(i), shots, audio);
    return subs;
}

}  // namespace qs
