#pragma once

#include <functional>

#include <glm/vec3.hpp>

#include "battle/BurningController.h"
#include "battle/CrowdControlManager.h"
#include "battle/CubeTemplateBuilder.h"
#include "battle/EnemyController.h"
#include "battle/EnemyManager.h"
#include "battle/FxManager.h"
#include "battle/FxTemplateBuilder.h"
#include "battle/InGameManager.h"
#include "battle/TutorialPointManager.h"
#include "core/UserConfig.h"
#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace qs::test {

// A headless battlefield: the battle flow stand-in, the effect sets, the first stage's layout and
// the enemy registry with the authored cube and effect templates, on a fresh world with a fixed seed and a small
// balance table. Frames run the world's phases in the main loop's order.
class BattleWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::World world;
    UserConfig config;
    InGameManager* flow = nullptr;
    FxManager* fx = nullptr;
    TutorialPointManager* tutorial = nullptr;
    EnemyManager* enemies = nullptr;
    engine::GameObject* cubeTemplate = nullptr;

    explicit BattleWorld(std::uint64_t seed = 7) {
        config.cubeDefaultHp = 10.0f;
        config.cubeHpPerStage = 1.2f;
        config.cubeHpPerWave = 0.1f;
        config.cubeDefaultMoveSpeedTier1 = 3.0f;
        config.cubeDefaultMoveSpeedTier2 = 4.0f;
        config.cubeMoveSpeedUpToWave = 0.1f;
        config.cubeDefaultGold = 1.0f;
        config.cubeDefaultDamage = 5.0f;
        config.cubeCountToWave = {3, 4, 5, 6, 7, 8, 9, 10, 11};
        config.cubeCountToWaveMod = 5;
        config.bossHpMgnA = 30.0f;
        config.bossHpMgnB = 20.0f;
        config.bossHpMgnC = 10.0f;
        config.bossMoveSpeedA = 2.0f;
        config.bossMoveSpeedC = 1.0f;
        config.bossDmgMgnA = 3.0f;
        UserConfig::SetInstance(&config);
        UserData::ResetInstance();
        UserData::cheatBossIndex = -1;
        world.random().SetSeed(seed);

        flow = world.CreateObject("InGameManager")->AddComponent<InGameManager>();
        flow->WaveIndex = 1;  // a wave is being fought
        engine::GameObject* fxObject = world.CreateObject("FxManager");
        fxObject->SetActive(false);
        fx = fxObject->AddComponent<FxManager>();
        FxTemplateBuilder::Fill(world, *fx);
        fxObject->SetActive(true);

        engine::GameObject* layout = world.CreateObject("TutorialPointManager");
        TutorialPointManager::BuildDefaultLayout(*layout);
        tutorial = layout->AddComponent<TutorialPointManager>();

        cubeTemplate = CubeTemplateBuilder::Build(world);

        engine::GameObject* managerObject = world.CreateObject("EnemyManager");
        managerObject->SetActive(false);
        enemies = managerObject->AddComponent<EnemyManager>();
        enemies->cubeTemplate = cubeTemplate;
        managerObject->SetActive(true);
    }

    ~BattleWorld() {
        UserConfig::SetInstance(nullptr);
        UserData::ResetInstance();
    }

    void Frame(float dt = kFrame) {
        world.BeginFrame(dt);
        while (world.StepFixed()) {
        }
        world.UpdatePhase();
        world.SequencePhase();
        world.LateUpdatePhase();
        world.EndOfFramePhase();
    }

    void Run(float seconds, float dt = kFrame) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += dt) Frame(dt);
    }

    // A cube that is active at once (no summon), at pos moving along dir.
    EnemyController* Cube(int tier, float hp, const glm::vec3& pos = glm::vec3(0.0f),
                          const glm::vec3& dir = glm::vec3(0.0f), float speed = 0.0f) {
        enemies->stageMaxHp = hp;
        return enemies->CreateMonster(1.0f, hp, tier, pos, dir, speed, false);
    }

    // Deals `damage` to every enabled enemy once, scanning a snapshot; returns the hits dealt.
    int HitAll(float damage, const glm::vec3& attackDir = glm::vec3(0.0f, 0.0f, 1.0f)) {
        int hits = 0;
        for (EnemyController* e : EnemyListSnapshot(*enemies)) {
            if (!e->IsEnabled) continue;
            e->AddHp(-damage, true, attackDir);
            ++hits;
        }
        return hits;
    }
};

}  // namespace qs::test
