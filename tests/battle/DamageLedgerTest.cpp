// The battle's damage by source: what each hit took off, under whose name, and how the report
// writes it.
#include <gtest/gtest.h>

#include <string>

#include "BattleFixture.h"
#include "battle/DamageLedger.h"
#include "battle/bosses/BossEnemyController.h"
#include "battle/bosses/BossTemplateBuilder.h"

namespace qs::test {
namespace {

using Ability = UserConfig::AbilityType;

// The cube starts with 50 hit points. The main gun takes 20 and the ability 5, so the last blow
// finds 25 and is credited with just those. The three totals add up to 50, the cube's whole
// health.
TEST(DamageLedger, CountsHitPointsRemovedPerSourceWithoutOverkill) {
    BattleWorld b;
    // The assertions below read the battle's own ledger, so they mean something only if the global
    // pointer refers to that one.
    ASSERT_EQ(DamageLedger::Instance, &b.flow->damageLedger);
    const DamageSource shuriken = DamageSource::Ability(Ability::Shuriken);
    EnemyController* cube = b.Cube(1, 50.0f);
    cube->TakeDamage(20.0f, DamageSource::MainGun(), true, glm::vec3(0, 0, 1));
    cube->TakeDamage(5.0f, shuriken, false, glm::vec3(0, 0, 1));
    // 25 left: a blow of 1000 removes 25, not 1000.
    cube->TakeDamage(1000.0f, DamageSource::SubTank(), false, glm::vec3(0, 0, 1));
    const DamageLedger& ledger = b.flow->damageLedger;
    EXPECT_DOUBLE_EQ(ledger.Total(DamageSource::MainGun()), 20.0);
    EXPECT_DOUBLE_EQ(ledger.Total(shuriken), 5.0);
    EXPECT_DOUBLE_EQ(ledger.Total(DamageSource::SubTank()), 25.0);
    // Asking for a source that dealt nothing gives 0.
    EXPECT_DOUBLE_EQ(ledger.Total(DamageSource::Ability(Ability::Mine)), 0.0);
}

TEST(DamageLedger, NothingCountsWithoutASourceOrWhileTheEnemyTakesNoHit) {
    BattleWorld b;
    EnemyController* cube = b.Cube(1, 50.0f);
    cube->AddHp(-10.0f, false, glm::vec3(0, 0, 1));  // no source: the tank ramming, a test
    cube->AddHp(+5.0f, false, glm::vec3(0, 0, 1));   // a heal is no damage
    // The two guards are tried one at a time: invincibility is cleared again before the cube is
    // disabled, so the second hit can be stopped by the disabled state alone.
    cube->invincibilityTime = 1.0f;
    cube->TakeDamage(10.0f, DamageSource::MainGun(), false, glm::vec3(0, 0, 1));
    cube->invincibilityTime = 0.0f;
    cube->SetIsEnabled(false);
    cube->TakeDamage(10.0f, DamageSource::MainGun(), false, glm::vec3(0, 0, 1));
    EXPECT_EQ(b.flow->damageLedger.ToJson(), "{\"MainGun\":0}");
    // 50 - 10 + 5 = 45: the sourceless loss and the heal both changed the hit points, while the
    // two main gun hits changed nothing.
    EXPECT_FLOAT_EQ(cube->hp, 45.0f);
}

// A hit passed on by one enemy to another (a boss part to its body) counts once, for the
// source of the hit, and a nested scope gives the outer source back.
TEST(DamageLedger, ForwardedHitsCountForTheHittingSourceAndScopesNest) {
    BattleWorld b;
    EnemyController* body = b.Cube(1, 100.0f, glm::vec3(3, 0, 0));
    const DamageSource icicle = DamageSource::Ability(Ability::Icicle);
    {
        // AddHp names no source, so the loss goes to the scope open at that moment. The 7 falls in
        // the inner scope, the 3 after the inner one has closed, and the final 1 after both have,
        // so it is credited to nobody.
        const DamageLedger::SourceScope outer(icicle);
        {
            const DamageLedger::SourceScope inner(DamageSource::SubTank());
            body->AddHp(-7.0f, false, glm::vec3(0, 0, 1));
        }
        body->AddHp(-3.0f, false, glm::vec3(0, 0, 1));
    }
    body->AddHp(-1.0f, false, glm::vec3(0, 0, 1));
    EXPECT_DOUBLE_EQ(b.flow->damageLedger.Total(DamageSource::SubTank()), 7.0);
    EXPECT_DOUBLE_EQ(b.flow->damageLedger.Total(icicle), 3.0);
    EXPECT_DOUBLE_EQ(b.flow->damageLedger.Total(DamageSource::MainGun()), 0.0);
}

TEST(DamageLedger, BossHitsCountAndTheBattleRemembersTheBossKind) {
    BattleWorld b;
    // The boss objects must exist before SummonBoss, which has nothing to bring in for a kind
    // without an object.
    BossTemplateBuilder::Build(b.world, *b.enemies, b.fx);
    b.flow->WaveIndex = InGameManager::kBossWave;
    // No wave is generated here, so the reference hit points that the boss's own are scaled from
    // are set by hand.
    b.enemies->stageMaxHp = 100.0f;
    b.enemies->SummonBoss(1);
    EXPECT_EQ(b.enemies->battleBoss, EnemyManager::BossType::Dash);
    EXPECT_EQ(EnemyManager::BossTypeName(b.enemies->battleBoss), "Dash");
    EnemyController* boss = b.enemies->enemyBoss[static_cast<int>(EnemyManager::BossType::Dash)];
    ASSERT_NE(boss, nullptr);
    const float before = boss->hp;
    boss->TakeDamage(40.0f, DamageSource::Ability(Ability::FlameNova), true, glm::vec3(0, 0, 1));
    // The expected total is the measured loss and not a literal 40, so the test holds even if a
    // boss takes a different share of the blow. The check after it keeps 0 == 0 from passing.
    EXPECT_DOUBLE_EQ(b.flow->damageLedger.Total(DamageSource::Ability(Ability::FlameNova)),
                     static_cast<double>(before - boss->hp));
    EXPECT_GT(before - boss->hp, 0.0f);
    // The extra gold boss is no boss-wave kind.
    b.enemies->SummonBoss(9);
    EXPECT_EQ(b.enemies->battleBoss, EnemyManager::BossType::Dash);
}

TEST(DamageLedger, JsonNamesEverySourceThatDealtDamageAndMainGunAlways) {
    DamageLedger ledger;
    EXPECT_EQ(ledger.ToJson(), "{\"MainGun\":0}");
    ledger.Add(DamageSource::SubTank(), 2.5);
    // A value this large fixes how the report writes numbers: 1e21 comes out as 1e+21, while 12.0
    // loses its decimals and 2.5 keeps them.
    ledger.Add(DamageSource::Ability(Ability::PathOfFrost), 1e21);
    ledger.Add(DamageSource::Ability(Ability::MultiShot), 3.0);
    ledger.Add(DamageSource::MainGun(), 12.0);
    ledger.Add(DamageSource::MainGun(), -4.0);  // no negative damage
    // SubTank was added first but is written last, so the order of the names does not follow the
    // order of the hits. MainGun stays at 12, not 8, because the negative amount is dropped.
    EXPECT_EQ(ledger.ToJson(), "{\"MainGun\":12,\"MultiShot\":3,\"PathOfFrost\":1e+21,\"SubTank\":2.5}");
    ledger.Clear();
    EXPECT_EQ(ledger.ToJson(), "{\"MainGun\":0}");
}

TEST(DamageLedger, EverySourceHasItsName) {
    EXPECT_EQ(DamageSource::MainGun().Name(), "MainGun");
    EXPECT_EQ(DamageSource::SubTank().Name(), "SubTank");
    EXPECT_EQ(DamageSource::Ability(Ability::MultiShot).Name(), "MultiShot");
    EXPECT_EQ(DamageSource::Ability(Ability::ThunderStorm).Name(), "ThunderStorm");
    EXPECT_EQ(DamageSource::Ability(Ability::SwarmMissile).Name(), "SwarmMissile");
    EXPECT_EQ(DamageSource::Ability(Ability::PathOfFrost).Name(), "PathOfFrost");
    // A value that stands for no real ability yields an empty name.
    EXPECT_EQ(DamageSource::Ability(Ability::Count).Name(), "");
}

}  // namespace
}  // namespace qs::test
