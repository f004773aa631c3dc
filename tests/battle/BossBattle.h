#pragma once

#include <set>

#include <glm/vec3.hpp>

#include "BattleFixture.h"
#include "battle/bosses/BossTemplateBuilder.h"
#include "core/NConstants.h"
#include "tank/GameHudController.h"
#include "tank/TankAssembly.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"

namespace qs::test {

using BT = EnemyManager::BossType;

// The battlefield with its boss objects and the real tank at the origin, its gun silent so
// only the test deals damage.
class BossBattle : public BattleWorld {
public:
    TankController* tank = nullptr;

    explicit BossBattle(std::uint64_t seed = 7) : BattleWorld(seed) {
        config.moveSpeed = 5.0f;
        config.bossDmgMgnB = 6.0f;
        config.totalGoldMod = 5;
        config.totalGoldPer = 0.5f;
        config.defaultGoldMultiply = 1.0f;
        config.upgrade_tank_gold = 0.5f;
        BossTemplateBuilder::Build(world, *enemies, fx);
        world.CreateObject("GameHud")->AddComponent<GameHudController>();
        TankAssembly::BuildArmory(world);
        tank = TankAssembly::BuildTank(world, "Tank", TankAssembly::Paint{});
        tank->tankBuff = TankAssembly::BuildTankBuff(world);
        tank->SetMyTank();
        Frame();
        tank->SetTankStat(1e6f, 10.0f, config.moveSpeed);
        if (tank->TankWeapon()) tank->TankWeapon()->SetIsFireEnable(false);
        // Out of the way unless a test brings the tank close.
        PlaceTank(glm::vec3(-9.0f, 0.0f, -7.0f));
    }

    void PlaceTank(const glm::vec3& at) {
        tank->transform().SetPosition(at);
        tank->CurrentPosition = at;
    }

    template <class T = EnemyController>
    T* Boss(BT kind) {
        EnemyController* e = enemies->enemyBoss[static_cast<int>(kind)];
        return e ? e->gameObject().GetComponent<T>() : nullptr;
    }

    // Summons a boss by its index and parks it at `at` (still during its arrival).
    template <class T>
    T* Summon(int bossIndex, BT kind, const glm::vec3& at = glm::vec3(0.0f, 0.0f, 4.0f)) {
        flow->WaveIndex = bossIndex == 9 ? 11 : 10;
        enemies->stageMaxHp = 100.0f;
        enemies->SummonBoss(bossIndex);
        T* boss = Boss<T>(kind);
        boss->transform().SetPosition(at);
        boss->currentPosition = at;
        return boss;
    }

    int CubesInList() const {
        int n = 0;
        for (const EnemyController* e : enemies->EnemyList())
            if (e->tier != NConstants::bossTier) ++n;
        return n;
    }

    std::set<int> CubeTiers() const {
        std::set<int> tiers;
        for (const EnemyController* e : enemies->EnemyList())
            if (e->tier != NConstants::bossTier) tiers.insert(e->tier);
        return tiers;
    }

    // Hits the boss and waits out the 0.1 s after a release.
    void Hit(EnemyController& boss, float damage, const glm::vec3& dir = glm::vec3(0, 0, 1)) {
        boss.AddHp(-damage, true, dir);
        Run(0.15f);
    }

    void ClearCubes() {
        for (EnemyController* e : EnemyListSnapshot(*enemies))
            if (e->tier != NConstants::bossTier) e->ReturnEnemy();
    }
};

}  // namespace qs::test
