// Cost of one physics step (one 0.02 s frame: the step, the frame updates and late updates) of a
// battle with the gun's bullets in flight, with and without cubes on the field. Bullets that
// reach a wall or a cube are fired again at once, so the count in flight stays put.
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "battle/DamageLedger.h"
#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "battle/InGameManager.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "tank/ArmoryController.h"
#include "tank/BulletController.h"
#include "tank/TankAssembly.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"
#include "tank/types/TankTypeAssembly.h"

namespace {

using namespace qs;

// What both battles below share: the battle flow, a cube template with its enemy manager, the
// armory, cubes that bounce about, and one frame of the world's phases.
struct BattleScene {
    static constexpr float kFrame = 0.02f;

    BattleScene() {
        engine::Input::Reset();
        UserData::ResetInstance();
    }
    ~BattleScene() { UserConfig::SetInstance(nullptr); }

    // Once `config` holds the battle's values.
    void Build() {
        UserConfig::SetInstance(&config);
        game = world.CreateObject("InGameManager")->AddComponent<InGameManager>();
        engine::GameObject* cube = world.CreateObject("CubeTemplate");
        cube->AddComponent<EnemyController>();
        cube->SetActive(false);
        engine::GameObject* enemyObj = world.CreateObject("EnemyManager");
        enemyObj->SetActive(false);
        enemies = enemyObj->AddComponent<EnemyManager>();
        enemies->cubeTemplate = cube;
        enemyObj->SetActive(true);
        armory = TankAssembly::BuildArmory(world);
    }

    // `hp` each, too many to die in a run; `clearOfTank` keeps them off the origin.
    void SpawnCubes(int cubes, float hp, bool clearOfTank) {
        engine::Random& rnd = world.random();
        enemies->stageMaxHp = hp;
        for (int i = 0; i < cubes; ++i) {
            glm::vec3 pos(rnd.Range(-13.0f, 13.0f), 0.0f, rnd.Range(-8.0f, 10.0f));
            if (clearOfTank && glm::length(pos) < 2.0f) pos.x += 4.0f;
            const glm::vec2 d = rnd.InsideUnitCircle();
            enemies->CreateMonster(0.0f, hp, 1 + i % 2, pos, glm::normalize(glm::vec3(d.x + 0.01f, 0.0f, d.y)), 2.0f,
                                   false);
        }
    }

    void Step() {
        world.BeginFrame(kFrame);
        while (world.StepFixed()) {
        }
        world.UpdatePhase();
        world.SequencePhase();
        world.LateUpdatePhase();
        world.EndOfFramePhase();
    }

    UserConfig config;
    engine::World world;
    InGameManager* game = nullptr;
    EnemyManager* enemies = nullptr;
    ArmoryController* armory = nullptr;
};

struct Battle : BattleScene {
    Battle(int bullets, int cubes) {
        config.attackSpeed = 0.5f;
        config.moveSpeed = 5.0f;
        config.cubeDefaultDamage = 1.0f;
        Build();
        tank = TankAssembly::BuildTank(world, "Tank", TankAssembly::Paint{});
        tank->SetMyTank();
        Frame();
        tank->SetTankStat(1.0e9f, 1.0f, 5.0f);
        tank->transform().SetPosition({0.0f, 0.0f, -100.0f});  // out of the cubes' reach
        SpawnCubes(cubes, 1.0e6f, false);
        for (int i = 0; i < bullets; ++i) Launch();
        inFlight = bullets;
    }

    void Launch() {
        engine::Random& rnd = world.random();
        const glm::vec3 pos(rnd.Range(-14.0f, 14.0f), 0.6f, rnd.Range(-11.0f, 11.0f));
        const glm::quat rot = engine::Transform::EulerToQuat(glm::vec3(0.0f, rnd.Range(0.0f, 360.0f), 0.0f));
        tank->TankWeapon()->CreateBullet(pos, rot, 1.0f, 0);
    }

    void Frame() { Step(); }

    void Refill() {
        for (std::size_t n = armory->bulletList.size(); n < static_cast<std::size_t>(inFlight); ++n) Launch();
    }

    TankController* tank = nullptr;
    int inFlight = 0;
};

void BM_PhysicsStepWithBullets(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 50; ++i) {
        battle.Frame();
        battle.Refill();
    }
    for (auto _ : state) {
        battle.Frame();
        battle.Refill();
    }
    state.counters["bullets"] = static_cast<double>(battle.armory->bulletList.size());
    state.counters["cubes"] = static_cast<double>(battle.enemies->EnemyList().size());
}
BENCHMARK(BM_PhysicsStepWithBullets)->Args({300, 0})->Args({300, 150})->Args({0, 150})->Args({60, 30})->Unit(benchmark::kMicrosecond);

// Beyond what the pools are sized for: up to 1,000 cubes, alone and under 2,000 bullets, to see
// how a step grows with the cube count (the counters show what was really in play).
void BM_StressBeyondDesign(benchmark::State& state) { BM_PhysicsStepWithBullets(state); }
BENCHMARK(BM_StressBeyondDesign)
    ->ArgsProduct({{0, 2000}, {100, 250, 500, 750, 1000}})
    ->Unit(benchmark::kMicrosecond);

// The same step with everything that multiplies per cube active: the swarm-missile tank with
// two kinds of drone and three kinds of blade (the shipped balance and ability files), firing
// every frame at N cubes that bounce about and never die. The step should grow about linearly
// with the cube count (each weapon scans the enemy list once per shot or tick).
struct ArmedBattle : BattleScene {
    explicit ArmedBattle(int cubes) {
        if (!config.GetTankConfig().ok || !config.GetTankSkillConfig().ok) std::abort();
        Build();
        shots = world.CreateObject("TankShots");
        tank = TankTypeAssembly::BuildTank(world, UserConfig::TankType::MammothMk2, &shots->transform(), nullptr);
        tank->SetMyTank();
        Frame();
        tank->SetTankStat(1.0e30f, 1.0f, 5.0f);
        using A = UserConfig::AbilityType;
        for (A a : {A::MinigunDrone, A::RadiationBulletDrone, A::Shuriken, A::RevolveShuriken, A::BouncingShuriken})
            tank->AddAbility(a);
        tank->TankWeapon()->SetIsFireEnable(true);
        // Small enough that a hit shows in the ledger, too big to die; none on the tank.
        SpawnCubes(cubes, 1.0e7f, true);
    }

    void Frame() {
        // Cubes that touch the tank bounce off it instead of dying, so the count stays put.
        tank->invincibilityTime = 1.0e9f;
        if (tank->TankWeapon()) tank->TankWeapon()->Fire();
        Step();
    }

    engine::GameObject* shots = nullptr;
    TankController* tank = nullptr;
};

void BM_StepWithAbilities(benchmark::State& state) {
    ArmedBattle battle(static_cast<int>(state.range(0)));
    for (int i = 0; i < 250; ++i) battle.Frame();  // every weapon has fired and its pool is warm
    const int shotsBefore = battle.tank->TankWeapon()->shotCount;
    std::int64_t frames = 0;
    for (auto _ : state) {
        battle.Frame();
        ++frames;
    }
    const double seconds = static_cast<double>(frames) * ArmedBattle::kFrame;
    state.counters["shots/s"] = static_cast<double>(battle.tank->TankWeapon()->shotCount - shotsBefore) / seconds;
    // Each kind of weapon really hit something (its share of the damage, in percent).
    if (const DamageLedger* ledger = DamageLedger::Instance) {
        using A = UserConfig::AbilityType;
        double all = 0.0;
        for (A a : {A::MinigunDrone, A::RadiationBulletDrone, A::Shuriken, A::RevolveShuriken, A::BouncingShuriken,
                    A::SwarmMissile})
            all += ledger->Total(DamageSource::Ability(a));
        all += ledger->Total(DamageSource::MainGun());
        auto share = [&](A a) { return all > 0.0 ? 100.0 * ledger->Total(DamageSource::Ability(a)) / all : 0.0; };
        state.counters["drones%"] = share(A::MinigunDrone) + share(A::RadiationBulletDrone);
        state.counters["blades%"] = share(A::Shuriken) + share(A::RevolveShuriken) + share(A::BouncingShuriken);
        state.counters["missiles%"] = share(A::SwarmMissile);
    }
    state.counters["cubes"] = static_cast<double>(battle.enemies->EnemyList().size());
    state.counters["bullets"] = static_cast<double>(battle.armory->bulletList.size());
}
BENCHMARK(BM_StepWithAbilities)->Arg(100)->Arg(250)->Arg(500)->Arg(750)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
