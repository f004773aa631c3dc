/*
 * Builds a small battle scene for the tank tests and moves its time forward by hand. The
 * constructor resets the shared state, installs its own balance numbers, builds the managers and
 * then the tank, runs one frame and starts a battle with 100 hit points and attack 10. Tests then
 * place cubes with Cube, let time pass with Frames or Seconds and read the public members.
 * UserConfig points at this object's own config while it lives, so two of these worlds must not be
 * in use at once.
 */
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "battle/BurningController.h"
#include "battle/CrowdControlManager.h"
#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "battle/InGameManager.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tank/ArmoryController.h"
#include "tank/GameHudController.h"
#include "tank/JoypadUIController.h"
#include "tank/TankAssembly.h"
#include "tank/TankBuffController.h"
#include "tank/TankController.h"
#include "tank/TankModelController.h"
#include "tank/TankMotor.h"
#include "tank/TankWeaponController.h"
#include "tank/types/TankTypeAssembly.h"

namespace qs::test {

// A battle scene reduced to what the tank touches: the battle flow stand-in, the enemy registry
// with its cube pool, the armory, the HUD, the joypad and one tank, in a fresh world with its own
// balance numbers and a render world (drawn by nothing, but the renderers register as in a game). Frames are 0.02 s, so each frame runs exactly one physics step.
class TankTestWorld {
public:
    // Seconds, and with it the waits in the tests, is counted in frames of this length.
    static constexpr float kFrame = 0.02f;

    // `tankType` >= 0 builds that tank type (its weapon, model and shots) instead of the plain tank.
    explicit TankTestWorld(int tankType = -1) {
        // Input and UserData are shared by the whole process, so anything an earlier test left in
        // them is dropped first.
        engine::Input::Reset();
        UserData::ResetInstance();
        // The values are round so that the tests can work out results by hand, and a test may
        // change them later through `config`, as the balance instance points at this same object.
        config.attackSpeed = 0.5f;
        config.moveSpeed = 5.0f;
        // With these four values a cube on stage 1 deals 10 × its tier.
        config.cubeDefaultDamage = 10.0f;
        config.cubeDmgPer = 1.0f;
        config.cubeDmgMgn = 0.0f;
        config.cubeDmgMod = 0;
        config.multishotDamagePer = 0.2f;
        config.sideShotDamagePer = 0.3f;
        config.backShotDamagePer = 0.4f;
        config.furryDamagePer = 0.5f;
        config.piercingCount = 2;
        config.piercingDamagePer = 0.25f;
        config.attackUpPer = 0.5f;
        // No critical hits, so that damage does not depend on chance.
        config.criticalPer = 0.0f;
        config.criticalMultiply = 2.0f;
        config.attackSpeedUpPer = 0.3f;
        config.healPer = 0.25f;
        config.speedUpPer = 0.2f;
        config.escapeSystemSpeedUpPer = 0.5f;
        config.escapeSystemDuration = 3.0f;
        config.frenzyAttackSpeedUpPer = 0.4f;
        config.frenzyDuration = 4.0f;
        config.rampageAttackUpPer = 0.6f;
        config.rampageDuration = 4.0f;
        config.bulletSize = {1.0f, 1.5f};
        config.bulletPhysicSize = {0.15f, 0.225f};
        config.mineRequiredAttackCount = 3;
        config.plasmaRequiredAttackCount = 10;
        config.plasmaDamageMultiply = 3.0f;
        config.plasmaSeperateDamageMultiply = 0.5f;
        config.swarmMissileRequiredAttackCount = 4;
        config.swarmMissileDamageMultiply = 0.8f;
        config.teslaDamageMultiply = 0.5f;
        config.laserRequiredAttackCount = 6;
        config.laserDamageMultiply = 0.3f;
        config.laserDuration = 1.0f;
        config.laserAttackCoolTime = 0.2f;
        config.scavengerDroneCount = 3;
        config.scavengerDroneDamageMultiply = 0.4f;
        config.scavengerDroneAttackCoolTime = 0.5f;
        config.scavengerDroneMagazine = 6;
        config.bombardDamageMultiply = 2.5f;
        config.bombardAttackCoolTime = 1.0f;
        config.energyCannonDamageMultiply = 3.0f;
        config.energyCannonRequiredAttackCount = 5;
        config.blazeDuration = 2.0f;
        // Installed before any component is made, so that whatever reads the balance while being
        // built finds these numbers.
        UserConfig::SetInstance(&config);
        // Attached before the first object exists, so that the renderers made below have a render
        // world to register with.
        render.Attach(world);
        render.viewportSize = {1280.0f, 720.0f};

        game = world.CreateObject("InGameManager")->AddComponent<InGameManager>();
        hud = world.CreateObject("GameHud")->AddComponent<GameHudController>();
        engine::GameObject* cube = world.CreateObject("CubeTemplate");
        auto* cubeCtrl = cube->AddComponent<EnemyController>();
        cubeCtrl->crowdControlMgr = cube->AddComponent<CrowdControlManager>();
        cubeCtrl->burningCtrl = cube->AddComponent<BurningController>();
        // The template serves as the pool's pattern, and switched off it takes no part in the
        // battle itself.
        cube->SetActive(false);
        engine::GameObject* enemyObj = world.CreateObject("EnemyManager");
        // The manager stays off until it has its template, so whatever it does on becoming active
        // finds the cube in place.
        enemyObj->SetActive(false);
        enemies = enemyObj->AddComponent<EnemyManager>();
        enemies->cubeTemplate = cube;
        enemyObj->SetActive(true);
        armory = TankAssembly::BuildArmory(world);
        joypad = TankAssembly::BuildJoypad(world);
        shots = world.CreateObject("TankShots");
        tank = tankType >= 0 ? TankTypeAssembly::BuildTank(world, static_cast<UserConfig::TankType>(tankType),
                                                           &shots->transform(), nullptr)
                             : TankAssembly::BuildTank(world, "Tank", TankAssembly::Paint{});
        buff = TankAssembly::BuildTankBuff(world);
        tank->tankBuff = buff;
        tank->SetMyTank();
        Frames(1);  // first run: pools warm, effects made
        tank->SetTankStat(100.0f, 10.0f, config.moveSpeed);
    }
    // This body runs before the members are destroyed, so the world comes down with the instance
    // already cleared, and no pointer to the dying config is left for the next test.
    ~TankTestWorld() { UserConfig::SetInstance(nullptr); }

    // Runs the phases in their fixed order: physics steps, update, sequences, late update, end of
    // frame. Another dt may give no physics step in a frame, or several. Input moves on after the
    // phases, so what a test sets beforehand is still there for the first frame.
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            world.BeginFrame(dt);
            while (world.StepFixed()) {
            }
            world.UpdatePhase();
            world.SequencePhase();
            world.LateUpdatePhase();
            world.EndOfFramePhase();
            engine::Input::BeginFrame();
        }
    }
    // Rounds to the nearest frame: 0.3 s is 15 frames, and without the added 0.5 a quotient just
    // under 15 would be cut to 14.
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }

    // A cube that stands still and is live at once (no summon delay).
    EnemyController* Cube(const glm::vec3& pos, float hp = 1.0e6f, int tier = 1, float splitPer = 0.0f) {
        // The stage maximum is set to the cube's own hit points, so the last cube made decides it.
        enemies->stageMaxHp = hp;
        return enemies->CreateMonster(splitPer, hp, tier, pos, glm::vec3(0.0f), 0.0f, false);
    }

    TankWeaponController& Gun() { return *tank->TankWeapon(); }

    // Declared first and so destroyed last, after the world whose components read it.
    UserConfig config;
    engine::RenderWorld render;  // outlives the world: its renderers unregister on the way out
    engine::World world;
    // These point into `world`, which owns the objects; nothing here deletes them.
    InGameManager* game = nullptr;
    GameHudController* hud = nullptr;
    EnemyManager* enemies = nullptr;
    ArmoryController* armory = nullptr;
    JoypadUIController* joypad = nullptr;
    TankController* tank = nullptr;
    TankBuffController* buff = nullptr;
    engine::GameObject* shots = nullptr;
};

}  // namespace qs::test
