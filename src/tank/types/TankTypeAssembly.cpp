/*
 * Builds each tank by giving the common TankAssembly a factory that dresses the model and adds the
 * weapon for one type. The factory first decorates the turret, then adds the weapon component and
 * wires its unique parts and sounds into it. Parts that ride on the tank hang from its turret,
 * barrel, body or model, while missiles, plasma and battleship shots get the shared shots parent.
 * A null audio leaves the weapons' sound pointers unset.
 */
#include "tank/types/TankTypeAssembly.h"

#include <algorithm>
#include <vector>

#include "tank/Balance.h"
#include "tank/ModelParts.h"
#include "tank/TankAssembly.h"
#include "tank/TankController.h"
#include "tank/TankModelController.h"
#include "tank/types/BattleShipWeaponController.h"
#include "tank/types/BlazeWeaponController.h"
#include "tank/types/DestroyerMK2WeaponController.h"
#include "tank/types/FrostTankWeaponController.h"
#include "tank/types/GatlingMK2WeaponController.h"
#include "tank/types/LaserTankWeaponController.h"
#include "tank/types/MammothMK2WeaponController.h"
#include "tank/types/MammothWeaponController.h"
#include "tank/types/PlasmaWeaponController.h"
#include "tank/types/SonicWeaponController.h"
#include "tank/types/TankTypeLook.h"
#include "tank/types/TeslaWeaponController.h"
#include "tank/unique/ScavengerDroneController.h"
#include "tank/unique/UniqueShotAssembly.h"
#include "tank/unique/UniqueShotAudio.h"

namespace qs {

using engine::GameObject;
using Type = UserConfig::TankType;

// Names are looked up by the enum's integer value, so their order must match TankType. A new type
// needs its entry here, as a missing one would leave a null pointer; values outside the range give
// "Tank".
const char* TankTypeAssembly::TankName(Type type) {
    static constexpr std::array<const char*, UserConfig::tankCount> kNames{
        "Destroyer", "DestroyerMk2", "Gatling", "GatlingMk2", "Mammoth",   "MammothMk2", "Tesla",
        "Plasma",    "PhotonCruiser", "Sonic", "BattleShip", "BlazeTank", "Frost"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < UserConfig::tankCount ? kNames[static_cast<std::size_t>(i)] : "Tank";
}

TankController* TankTypeAssembly::BuildTank(engine::World& world, Type type, engine::Transform* shots,
                                            UniqueShotAudio* audio) {
    // Captures the arguments by reference, so it may only run during the BuildTank call below and
    // must not be stored.
    auto factory = [&](GameObject& model, TankModelController& look) -> TankWeaponController* {
        // Comes before the switch because the Gatling and BattleShip cases read the minigun and
        // laser barrels from its result.
        const TankTypeLook::Parts parts = TankTypeLook::Decorate(world, type, look.turret, look.mainBarrelVisual, 1.0f);
        engine::Transform* turret = look.turret;
        engine::Transform* body = model.transform().Find("Body");
        switch (type) {
            // The Destroyer adds no weapon of its own here; TankAssembly receives null for it.
            case Type::Destroyer: return nullptr;
            case Type::DestroyerMk2: return model.AddComponent<DestroyerMK2WeaponController>();
            case Type::Gatling: {
                auto* w = model.AddComponent<GatlingWeaponController>();
                w->minigun = parts.minigun;
                return w;
            }
            case Type::GatlingMk2: {
                auto* w = model.AddComponent<GatlingMK2WeaponController>();
                w->minigun = parts.minigun;
                return w;
            }
            case Type::Mammoth: return model.AddComponent<MammothWeaponController>();
            case Type::MammothMk2: {
                auto* w = model.AddComponent<MammothMK2WeaponController>();
                w->swarmMissilePod = UniqueShotAssembly::BuildMissilePod(world, turret, shots, audio, 1.0f);
                return w;
            }
            case Type::Tesla: {
                auto* w = model.AddComponent<TeslaWeaponController>();
                w->lightningBolt = UniqueShotAssembly::BuildTeslaCoil(world, turret, audio ? &audio->teslaArc : nullptr, 1.0f);
                return w;
            }
            case Type::Plasma: {
                auto* w = model.AddComponent<PlasmaWeaponController>();
                // The launcher is a member of the weapon and is filled in place, so the component
                // has to exist first.
                UniqueShotAssembly::BuildPlasmaLauncher(world, shots, audio, w->plasma);
                if (audio) w->plasmaSfx = &audio->plasmaShot;
                return w;
            }
            case Type::PhotonCruiser: {
                // The drones are listed before the weapon is added, so its creation step finds them.
                std::vector<ScavengerDroneController*> drones;
                // A configured count of zero or less still gives one drone.
                const int count = std::max(1, Balance().scavengerDroneCount);
                for (int i = 0; i < count; ++i) drones.push_back(UniqueShotAssembly::BuildScavengerDrone(world, i));
                auto* w = model.AddComponent<LaserTankWeaponController>();
                w->scavengerDroneList = std::move(drones);
                // Walks the weapon's list, since the local one has been moved from. This leaves
                // the drones inactive even if Awake ran before the list was assigned.
                for (ScavengerDroneController* d : w->scavengerDroneList) d->gameObject().SetActive(false);
                // Mounted on the first barrel, so the look must already have at least one.
                w->laser = UniqueShotAssembly::BuildLaser(world, look.barrel[0], audio ? &audio->photonLaser : nullptr, 1.0f);
                if (audio) w->scavengerDroneSfx = &audio->scavengerShot;
                return w;
            }
            case Type::Sonic: {
                auto* w = model.AddComponent<SonicWeaponController>();
                w->sonicShock = UniqueShotAssembly::BuildShockWave(world, &model.transform(), 1.0f);
                if (audio) w->shockWaveSfx = &audio->shockWave;
                return w;
            }
            case Type::BattleShip: {
                auto* w = model.AddComponent<BattleShipWeaponController>();
                w->armament.laserBarrel = parts.laserBarrels;
                UniqueShotAssembly::BuildBattleShipShots(world, shots, audio, w->armament);
                if (audio) {
                    // Order matters: FireCannonBall plays entry k for ball k, so the three sounds
                    // follow the salvo.
                    w->cannonFireSfx = {&audio->cannonFire0, &audio->cannonFire1, &audio->cannonFire2};
                    w->laserFireSfx = {&audio->bombardShotA, &audio->bombardShotB};
                }
                return w;
            }
            case Type::BlazeTank: {
                auto* w = model.AddComponent<BlazeWeaponController>();
                w->blaze = UniqueShotAssembly::BuildBlaze(world, body, audio, 1.0f);
                return w;
            }
            case Type::Frost: {
                auto* w = model.AddComponent<FrostTankWeaponController>();
                w->frost = UniqueShotAssembly::BuildPathOfFrost(world, body, audio, 1.0f);
                return w;
            }
        }
        // Reached only by a value that matches no case; the result is then the same null as for
        // the Destroyer.
        return nullptr;
    };
    return TankAssembly::BuildTank(world, TankName(type), TankTypeLook::PaintOf(type), nullptr, factory);
}

TankTypeAssembly::Tanks TankTypeAssembly::BuildTanks(engine::World& world, engine::Transform* shots,
                                                     UniqueShotAudio* audio) {
    Tanks tanks{};
    // The loop index is both the array slot and the TankType value, so callers can find a tank by
    // casting its type. Slot 0 stays active, and each later result is dereferenced at once, so
    // BuildTank must not return null for it.
    for (int i = 0; i < UserConfig::tankCount; ++i) {
        tanks[static_cast<std::size_t>(i)] = BuildTank(world, static_cast<Type>(i), shots, audio);
        if (i > 0) tanks[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
    }
    return tanks;
}

}  // namespace qs
