// The enemies' side of their meetings with the tank: chasing, the gift box clock that runs only
// while the gun fights, and the talent that may set off the tank's buffs when a cube leaves.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/BattlefieldBuilder.h"
#include "battle/InGameGiftController.h"
#include "tank/ArmoryController.h"
#include "tank/GameHudController.h"
#include "tank/TankAssembly.h"
#include "tank/TankBuffController.h"
#include "tank/TankController.h"
#include "tank/TankWeaponController.h"

namespace qs::test {
namespace {

// The battlefield with the real tank at the origin.
class TankBattle : public BattleWorld {
public:
    TankController* tank = nullptr;

    TankBattle() {
        config.moveSpeed = 5.0f;
        config.attackSpeed = 0.5f;
        config.escapeSystemSpeedUpPer = 0.5f;
        config.escapeSystemDuration = 3.0f;
        config.frenzyAttackSpeedUpPer = 0.4f;
        config.frenzyDuration = 4.0f;
        config.rampageAttackUpPer = 0.6f;
        config.rampageDuration = 4.0f;
        world.CreateObject("GameHud")->AddComponent<GameHudController>();
        TankAssembly::BuildArmory(world);
        tank = TankAssembly::BuildTank(world, "Tank", TankAssembly::Paint{});
        tank->tankBuff = TankAssembly::BuildTankBuff(world);
        tank->SetMyTank();
        Frame();
        tank->SetTankStat(100.0f, 10.0f, config.moveSpeed);
    }
};

TEST(TankMeeting, ChasingCubeSteersAtTheLiveTankAndBouncesOnceItIsDead) {
    TankBattle b;
    b.tank->transform().SetPosition(glm::vec3(0.0f));
    EnemyController* cube = b.Cube(1, 1e6f, glm::vec3(6.0f, 0.0f, 8.0f), glm::vec3(1.0f, 0.0f, 0.0f), 2.0f);
    cube->chasingType = EnemyController::ChasingType::Chasing;
    b.Run(0.1f);
    const glm::vec3 toTank = glm::normalize(b.tank->CurrentPosition - cube->CurrentPosition());
    EXPECT_NEAR(cube->direction.x, toTank.x, 1e-3f);
    EXPECT_NEAR(cube->direction.z, toTank.z, 1e-3f);

    b.tank->IsDie = true;
    cube->transform().SetPosition(glm::vec3(0.0f, 0.0f, 11.8f));
    cube->direction = glm::vec3(0.0f, 0.0f, 1.0f);
    b.Run(0.05f);
    EXPECT_LT(cube->direction.z, 0.0f);  // no more steering: the wall turns it
    b.Run(0.5f);
    EXPECT_FLOAT_EQ(cube->direction.z, -1.0f);
}

TEST(TankMeeting, GiftBoxClockRunsOnlyWhileTheGunFights) {
    TankBattle b;
    InGameGiftController* gift = BattlefieldBuilder::BuildGiftBox(b.world);
    TankWeaponController& gun = *b.tank->TankWeapon();
    gun.SetIsFireEnable(false);
    gift->SetOnGiftBox(glm::vec3(5.0f, 0.0f, 5.0f));
    b.Run(20.0f);  // an ability choice: the clock stands still
    EXPECT_TRUE(gift->GetIsActive());
    EXPECT_FLOAT_EQ(gift->lifeTime, InGameGiftController::kLifeTime);

    gun.SetIsFireEnable(true);
    b.Run(6.0f);
    EXPECT_TRUE(gift->GetIsActive());
    gun.SetIsFireEnable(false);
    b.Run(10.0f);
    EXPECT_TRUE(gift->GetIsActive());
    gun.SetIsFireEnable(true);
    b.Run(3.9f);
    EXPECT_TRUE(gift->GetIsActive());
    b.Run(0.2f);
    EXPECT_FALSE(gift->GetIsActive());
    EXPECT_FLOAT_EQ(gift->transform().position().y, InGameGiftController::kHiddenPosition.y);
}

// ReinforceBuffSystem: every cube that leaves the list draws once; a win switches on frenzy,
// rampage and the escape system. Without the talent nothing is drawn.
TEST(TankMeeting, ReinforceBuffTalentSetsOffTheTankBuffs) {
    struct Case {
        int talentLevel;
        float stat;  // percent per level
        bool buffs;
    };
    const Case cases[] = {{0, 100.0f, false}, {1, 0.0f, false}, {1, 100.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.talentLevel);
        TankBattle b;
        b.config.technologyUpgradeValue[static_cast<int>(UserConfig::TalentType::ReinforceBuffSystem)] = c.stat;
        UserData& record = UserData::Instance();
        record.talentLevelList.assign(b.config.technologyUpgradeValue.size(), 0);
        record.talentLevelList[static_cast<int>(UserConfig::TalentType::ReinforceBuffSystem)] = c.talentLevel;
        b.tank->AddAbility(UserConfig::AbilityType::Frenzy);
        b.tank->AddAbility(UserConfig::AbilityType::Rampage);
        b.tank->AddAbility(UserConfig::AbilityType::EscapeSystem);
        TankWeaponController& gun = *b.tank->TankWeapon();
        gun.CurrFrenzyDuration = gun.CurrRampageDuration = 0.0f;
        b.tank->CurrentEscapeSystemDuration = 0.0f;

        EnemyController* cube = b.Cube(1, 1.0f, glm::vec3(8.0f, 0.0f, 8.0f));
        const auto before = b.world.random().GetState();
        cube->AddHp(-1.0f, false, glm::vec3(0.0f));
        const auto after = b.world.random().GetState();
        EXPECT_EQ(before.state == after.state, c.talentLevel == 0);
        EXPECT_EQ(gun.CurrFrenzyDuration > 0.0f, c.buffs);
        EXPECT_EQ(gun.CurrRampageDuration > 0.0f, c.buffs);
        EXPECT_EQ(b.tank->CurrentEscapeSystemDuration > 0.0f, c.buffs);
    }
}

}  // namespace
}  // namespace qs::test
