#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "TankTestWorld.h"
#include "engine/render/MeshRenderer.h"
#include "tank/BulletController.h"

namespace qs::test {
namespace {

TEST(ArmoryPool, WarmsThreeHundredInactiveBulletsAndReusesThemFirstInFirstOut) {
    TankTestWorld w;
    ASSERT_EQ(w.armory->ReserveBulletCount(), 300u);
    for (std::size_t i = w.armory->reserveHead; i < w.armory->reserveBulletList.size(); ++i) {
        const BulletController* b = w.armory->reserveBulletList[i];
        EXPECT_FALSE(b->gameObject().activeSelf());
        // Each copy drives its own body and overlay, not the template's.
        EXPECT_TRUE(b->bulletObj->transform().IsChildOf(b->transform()));
        EXPECT_TRUE(b->powerUpObj->transform().IsChildOf(b->transform()));
        EXPECT_TRUE(b->bulletRenderer->gameObject().transform().IsChildOf(b->transform()));
    }

    BulletController* first = w.armory->reserveBulletList[w.armory->reserveHead];
    BulletController* a = w.armory->RentBullet();
    EXPECT_EQ(a, first);
    BulletController* b = w.armory->RentBullet();
    w.armory->ReturnBullet(a);
    w.armory->ReturnBullet(a);  // twice: harmless
    w.armory->ReturnBullet(b);
    EXPECT_EQ(w.armory->ReserveBulletCount(), 300u);
    EXPECT_TRUE(w.armory->bulletList.empty());
    // The returned ones queue at the back: the next 298 rents hand out the untouched ones first.
    for (int i = 0; i < 298; ++i) {
        BulletController* r = w.armory->RentBullet();
        EXPECT_NE(r, a);
        EXPECT_NE(r, b);
    }
    EXPECT_EQ(w.armory->RentBullet(), a);
    EXPECT_EQ(w.armory->RentBullet(), b);
}

TEST(ArmoryPool, GrowsWhenDryAndTakesTheNewBulletsBack) {
    TankTestWorld w;
    std::vector<BulletController*> rented;
    for (int i = 0; i < 305; ++i) rented.push_back(w.armory->RentBullet());
    for (BulletController* b : rented) ASSERT_NE(b, nullptr);
    EXPECT_EQ(w.armory->bulletList.size(), 305u);
    for (BulletController* b : rented) w.armory->ReturnBullet(b);
    EXPECT_EQ(w.armory->ReserveBulletCount(), 305u);
}

TEST(ArmoryPool, SteadyFiringMakesNoNewObjects) {
    TankTestWorld w;
    w.tank->AddAbility(UserConfig::AbilityType::DoubleShot);
    w.tank->AddAbility(UserConfig::AbilityType::SideShot);
    w.tank->AddAbility(UserConfig::AbilityType::BackShot);
    w.tank->AddAbility(UserConfig::AbilityType::MultiShot);
    w.config.attackSpeed = 0.03f;  // a 12-bullet salvo every second physics step
    w.Gun().SetIsFireEnable(true);
    const std::size_t objects = w.world.objectCount();
    for (int i = 0; i < 300; ++i) {
        w.Gun().Fire();
        w.Frames(1);
    }
    // Six bullets a step for the half second a bullet needs to reach a wall: about 150 in flight.
    EXPECT_GT(w.armory->bulletList.size(), 100u);
    EXPECT_EQ(w.world.objectCount(), objects);
    EXPECT_EQ(w.armory->bulletList.size() + w.armory->ReserveBulletCount(), 300u);
}

}  // namespace
}  // namespace qs::test
