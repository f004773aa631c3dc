#pragma once

#include <glm/vec4.hpp>

namespace engine {
class AudioSource;
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace qs {

class BattleShipArmament;
class BlazeController;
class LaserController;
class LightningBoltController;
class PathOfFrostController;
class PlasmaBallController;
class PlasmaLauncher;
class ScavengerDroneController;
class SonicShockController;
class SwarmMissilePodController;
class UniqueShotAudio;

// The authored objects of the tank types' own weapons, built from primitives: the plasma balls,
// the missile pod and its missiles, the tesla coil's arcs, the laser beam, scavenger drones, the
// shock wave ring, the blaze and frost trails and the BattleShip's shells and cannon balls.
// `scale` shrinks a weapon for a sub tank. Shots fly free of the tank: they are made under
// `shots`, a scene object that never moves.
class UniqueShotAssembly {
public:
    // A one-shot particle burst (an explosion, a muzzle flash), inactive until played.
    static engine::GameObject* BuildBurst(engine::World& world, const char* name, engine::Transform* parent,
                                          const glm::vec4& colorA, const glm::vec4& colorB, int count, float speed,
                                          float size, float life);

    static PlasmaBallController* BuildPlasmaBall(engine::World& world, engine::Transform* shots, UniqueShotAudio* audio);
    static void BuildPlasmaLauncher(engine::World& world, engine::Transform* shots, UniqueShotAudio* audio,
                                    PlasmaLauncher& launcher);
    // The pod sits on `turret` at its back; its missiles are made under `shots`.
    static SwarmMissilePodController* BuildMissilePod(engine::World& world, engine::Transform* turret,
                                                      engine::Transform* shots, UniqueShotAudio* audio, float scale);
    // A coil on `turret`; its arcs start at the coil's tip.
    static LightningBoltController* BuildTeslaCoil(engine::World& world, engine::Transform* turret,
                                                   engine::AudioSource* arcSfx, float scale);
    // A beam along the forward of `muzzle`.
    static LaserController* BuildLaser(engine::World& world, engine::Transform* muzzle, engine::AudioSource* sfx,
                                       float scale);
    static ScavengerDroneController* BuildScavengerDrone(engine::World& world, int index);
    static SonicShockController* BuildShockWave(engine::World& world, engine::Transform* parent, float scale);
    static BlazeController* BuildBlaze(engine::World& world, engine::Transform* body, UniqueShotAudio* audio, float scale);
    static PathOfFrostController* BuildPathOfFrost(engine::World& world, engine::Transform* body, UniqueShotAudio* audio,
                                                   float scale);
    // Shells, cannon balls and muzzle flashes for laser barrels already in `armament.laserBarrel`.
    static void BuildBattleShipShots(engine::World& world, engine::Transform* shots, UniqueShotAudio* audio,
                                     BattleShipArmament& armament);
};

}  // namespace qs
