// A pooled object comes back from its pool as if new, whatever its last use left on it: a table
// of the fields each pooled kind's last life may have changed.
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "BattleFixture.h"
#include "engine/runtime/TweenRunner.h"

namespace qs::test {
namespace {

// A cube returned during its summon (still immune) and taken again as a split piece.
TEST(PooledReset, ACubeTakenAgainCarriesNothingOfItsLastLife) {
    struct Row {
        const char* field;
        std::function<void(EnemyController&)> dirty;
        std::function<bool(const EnemyController&)> fresh;
    } rows[] = {
        {"invincibility of the summon", [](EnemyController&) {},
         [](const EnemyController& c) { return !c.GetIsInvincibility() && c.invincibilityTime <= 0.0f; }},
        {"stun", [](EnemyController& c) { c.SetParalyze(5.0f); },
         [](const EnemyController& c) { return c.paralyzeDuration < 0.0f; }},
        {"contact damage", [](EnemyController& c) { c.AttackDamage = 40.0f; },
         [](const EnemyController& c) { return c.AttackDamage == 0.0f; }},
        {"turn", [](EnemyController& c) { c.transform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0))); },
         [](const EnemyController& c) { return c.transform().rotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }},
        {"a tween still moving it",
         [](EnemyController& c) { c.world().tweens().Move(c.transform(), glm::vec3(9.0f, 0.0f, 9.0f), 5.0f); },
         [](const EnemyController& c) { return !c.world().tweens().IsTweening(&c.transform()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        BattleWorld b;
        EnemyController* cube = b.enemies->CreateMonster(1.0f, 10.0f, 2, glm::vec3(1.0f, 0, 1.0f), glm::vec3(0, 0, 1),
                                                         3.0f, true);  // summoned: immune for a while
        ASSERT_TRUE(cube->GetIsInvincibility());
        b.Frame();
        row.dirty(*cube);
        cube->ReturnEnemy();
        b.Frame();
        EnemyController* piece = nullptr;
        // The pool hands out the cube returned longest ago; take until this one comes back.
        for (int i = 0; i < 400 && piece != cube; ++i)
            piece = b.enemies->CreateMonster(1.0f, 10.0f, 1, glm::vec3(-2.0f, 0, 0), glm::vec3(1, 0, 0), 3.0f, false);
        ASSERT_EQ(piece, cube);
        EXPECT_TRUE(row.fresh(*piece));
        EXPECT_TRUE(piece->IsEnabled);
        b.Frame();
        const float hp = piece->hp;
        piece->AddHp(-1.0f, false, glm::vec3(0, 0, 1));
        EXPECT_LT(piece->hp, hp) << "a piece is hittable at once";
    }
}

// Effect sets rent their elements in turn: an element comes back at its rest turn and size,
// with nothing still moving it (a coin of the extra gold wave flying to the tank).
TEST(PooledReset, AnEffectRentedAgainIsAtRestWhereItIsPlayed) {
    using Set = FxManager::FxSet;
    struct Row {
        const char* kind;
        Set set;
        std::function<engine::GameObject*(FxManager&, const glm::vec3&)> play;
    } rows[] = {
        {"hit", Set::Hit, [](FxManager& f, const glm::vec3& p) { f.PlayHitFx(p); return nullptr; }},
        {"coin", Set::CoinPop, [](FxManager& f, const glm::vec3& p) { return f.PlayGoldPopFx(p); }},
        {"gear", Set::Gear, [](FxManager& f, const glm::vec3& p) { return f.PlayGearPopFx(p); }},
        {"enemy explosion", Set::EnemyExplosion,
         [](FxManager& f, const glm::vec3& p) { f.PlayEnemyExplosionFx(p); return nullptr; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        BattleWorld b;
        const std::vector<engine::GameObject*>& elements = b.fx->Elements(row.set);
        ASSERT_FALSE(elements.empty());
        engine::GameObject* next = elements.front();
        const glm::quat restTurn = next->transform().localRotation();
        const glm::vec3 restSize = next->transform().localScale();
        // Its last life: turned, resized and sent flying.
        row.play(*b.fx, glm::vec3(1.0f, 0.0f, 1.0f));
        next->transform().SetLocalRotation(glm::angleAxis(0.7f, glm::vec3(0, 1, 0)));
        next->transform().SetLocalScale(glm::vec3(4.0f));
        b.world.tweens().Move(next->transform(), glm::vec3(12.0f, 0.0f, 12.0f), 10.0f);
        b.Frame();
        // Round the set until it is this element's turn again.
        const glm::vec3 spot(-3.0f, 0.0f, 2.0f);
        for (std::size_t i = 1; i < elements.size(); ++i) row.play(*b.fx, glm::vec3(0.0f));
        ASSERT_EQ(elements.front(), next);
        row.play(*b.fx, spot);
        b.Run(0.5f);
        EXPECT_LT(glm::length(next->transform().position() - (row.set == Set::EnemyExplosion
                                                               ? spot + glm::vec3(0.0f, 1.0f, 0.0f)
                                                               : spot)),
                  1e-4f);
        EXPECT_EQ(next->transform().localRotation(), restTurn);
        EXPECT_EQ(next->transform().localScale(), restSize);
    }
}

}  // namespace
}  // namespace qs::test
