/*
 * Checks what each tank type adds to the plain tank: the abilities it starts with, and the special
 * weapon that runs beside or on top of its normal shots. A test builds the world for one type,
 * fetches the weapon as its own class, enables fire and shoots or waits until the special weapon
 * must act. Results come from the weapon's public counters, the cubes' hit points and the damage
 * ledger. Cubes have a million hit points unless a test says otherwise, so they outlive the
 * checks. Many waits are set just before or just after a limit in the balance numbers.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "TankTestWorld.h"
#include "engine/io/Log.h"
#include "lobby/PauseUIController.h"
#include "tank/AbilityOffer.h"
#include "tank/types/BattleShipWeaponController.h"
#include "tank/types/BlazeWeaponController.h"
#include "tank/types/FrostTankWeaponController.h"
#include "tank/types/GatlingWeaponController.h"
#include "tank/types/LaserTankWeaponController.h"
#include "tank/types/MammothMK2WeaponController.h"
#include "tank/types/PlasmaWeaponController.h"
#include "tank/types/SonicWeaponController.h"
#include "tank/types/TeslaWeaponController.h"
#include "tank/unique/BattleShipCannonBallController.h"
#include "tank/unique/BlazeController.h"
#include "battle/DamageLedger.h"
#include "tank/unique/LaserController.h"
#include "tank/unique/LightningBoltController.h"
#include "tank/unique/PathOfFrostController.h"
#include "tank/unique/PlasmaBallController.h"
#include "tank/unique/SonicShockController.h"
#include "tank/unique/SwarmMissileController.h"
#include "tank/unique/SwarmMissilePodController.h"

namespace qs::test {
namespace {

using Ability = UserConfig::AbilityType;
using Type = UserConfig::TankType;

// The ledger adds up over time, so tests that need the damage of one stretch alone clear it first.
double Dealt(Ability type) { return DamageLedger::Instance->Total(DamageSource::Ability(type)); }

// Gives the tank's weapon as the class its type should have built. EXPECT is used because the
// ASSERT macros can stand only in functions that return void.
template <class W>
W& WeaponOf(TankTestWorld& w) {
    W* weapon = dynamic_cast<W*>(w.tank->TankWeapon());
    EXPECT_NE(weapon, nullptr);
    return *weapon;
}

// Aims the turret along +z and lets the model follow.
void AimForward(TankTestWorld& w) {
    w.tank->TankModel()->turretDirection = glm::vec3(0.0f, 0.0f, 1.0f);
    w.Frames(1);
}

// Fires `shots` shots, waiting out the cool-down between them.
void FireShots(TankTestWorld& w, int shots) {
    // Fire does nothing countable during the cool-down, so the loop goes by the growth of
    // shotCount, not by the number of calls. Fire must be enabled beforehand, as the loop ends
    // only when the count has grown by `shots`. One more frame runs after the last shot.
    for (int fired = 0; fired < shots;) {
        const int before = w.Gun().shotCount;
        w.Gun().Fire();
        fired += w.Gun().shotCount - before;
        w.Frames(1);
    }
}

// For each type the same facts are compared from several sides: the tank's flags, the offer of new
// abilities, the pause menu and the shop's table. Common abilities set a flag on the tank, while
// the unique ones appear in the menu without one.
TEST(TankTypes, EachTypeBringsItsAbilitiesAtBattleStartAndListsItsUniqueOnes) {
    engine::Log::SetStderrEnabled(false);  // the pause panel's labels have no language here
    struct Case {
        Type type;
        std::vector<Ability> chosen;
        std::vector<Ability> unique;
    };
    const Case cases[] = {
        {Type::Destroyer, {}, {}},
        {Type::DestroyerMk2, {Ability::MultiShot}, {}},
        {Type::Gatling, {Ability::AttackSpeedUp}, {}},
        {Type::GatlingMk2, {Ability::AttackSpeedUp, Ability::SpeedUp}, {}},
        {Type::Mammoth, {Ability::DoubleShot}, {}},
        {Type::MammothMk2, {Ability::DoubleShot}, {Ability::SwarmMissile}},
        {Type::Tesla, {}, {Ability::ElectrickShock}},
        {Type::Plasma, {}, {Ability::PlasmaBomb}},
        {Type::PhotonCruiser, {}, {Ability::PhotolyticLaser, Ability::ScavengerDrone}},
        {Type::Sonic, {Ability::Shield}, {Ability::ShockWave}},
        {Type::BattleShip, {}, {Ability::Bombard, Ability::EnergyCannon}},
        {Type::BlazeTank, {Ability::FlameNova}, {Ability::Blaze}},
        {Type::Frost, {Ability::Icicle}, {Ability::PathOfFrost}},
    };
    for (const Case& c : cases) {
        const char* name = TankTypeAssembly::TankName(c.type);
        TankTestWorld w(static_cast<int>(c.type));
        PauseUIController* pause = PauseUIController::Build(w.world, false);
        w.Frames(1);
        // The world's constructor started a battle before this panel existed. Emptying the panel
        // and starting the battle again makes its list come from that one start.
        pause->ClearAbility();
        w.tank->SetTankStat(100.0f, 10.0f, w.config.moveSpeed);

        // Exactly the table's common abilities are chosen, and none of them is ever offered.
        int chosenCount = 0;
        // The count catches an extra flag that checking the expected ones alone would miss.
        for (int i = 0; i < static_cast<int>(Ability::Count); ++i) chosenCount += w.tank->isAbilitySelect[static_cast<std::size_t>(i)];
        EXPECT_EQ(chosenCount, static_cast<int>(c.chosen.size())) << name;
        AbilityOffer::Request request;
        request.chosen = &w.tank->isAbilitySelect;
        request.stageIndex = 50;
        request.waveIndex = 6;
        request.selectedTankIndex = static_cast<int>(c.type);
        std::vector<Ability> offer;
        AbilityOffer::Candidates(request, offer);
        for (Ability a : c.chosen) {
            EXPECT_TRUE(w.tank->IsAbilitySelected(a)) << name;
            EXPECT_EQ(std::count(offer.begin(), offer.end(), a), 0) << name << " is offered what it has";
        }
        // The pause menu lists the chosen and the unique abilities, in that order, once each.
        std::vector<Ability> listed = c.chosen;
        listed.insert(listed.end(), c.unique.begin(), c.unique.end());
        EXPECT_EQ(pause->AbilityList(), listed) << name;
        // The shop's table agrees with what the weapon does.
        const std::vector<Ability> both = [&] {
            std::vector<Ability> v = c.chosen;
            v.insert(v.end(), c.unique.begin(), c.unique.end());
            return v;
        }();
        for (int k = 0; k < 2; ++k) {
            // Two slots are looked up for each type; Ability::Count marks an empty one. What the
            // shop shows must be among the abilities the type really has, but it need not show
            // them all.
            const Ability shown = UserConfig::GetTankDefaultAbility(c.type, k);
            if (shown == Ability::Count) continue;
            EXPECT_NE(std::find(both.begin(), both.end(), shown), both.end()) << name << " shop ability " << k;
        }
        // A second battle start adds nothing twice.
        w.tank->SetTankStat(100.0f, 10.0f, w.config.moveSpeed);
        // The flags are still set from the start before, and the list must come out the same, with
        // no entry doubled.
        EXPECT_EQ(pause->AbilityList(), listed) << name;
    }
}

// The required count is 10, so nine shots give no ball and the tenth gives one. The main ball
// carries 10 × 3 = 30; the small ones carry 10 × 0.5 = 5, reckoned from the tank's attack and not
// from the main ball's 30.
TEST(TankTypes, ThePlasmaBallLeavesOnTheRequiredShotAndSplitsIntoTwelve30DegreesApart) {
    TankTestWorld w(static_cast<int>(Type::Plasma));
    auto& gun = WeaponOf<PlasmaWeaponController>(w);
    AimForward(w);
    gun.SetIsFireEnable(true);
    FireShots(w, 9);
    EXPECT_EQ(gun.plasmaShotCount, 0) << "nothing before the tenth shot";
    FireShots(w, 1);
    ASSERT_EQ(gun.plasmaShotCount, 1) << "the first ball leaves on the tenth shot";
    PlasmaBallController* main = gun.plasma.plasmaMainBullet;
    ASSERT_TRUE(main->isFlying);
    EXPECT_NEAR(main->damage, 10.0f * 3.0f, 1e-4f);
    EXPECT_NEAR(main->direction.z, 1.0f, 1e-4f);

    // A cube ahead: the main ball bursts on it and the separate balls fly out from there.
    EnemyController* cube = w.Cube({0.0f, 0.0f, 6.0f});
    const float hpBefore = cube->hp;
    // The limit of 100 frames, 2 s, keeps a ball that does not burst from hanging the test.
    for (int i = 0; i < 100 && main->isFlying; ++i) w.Frames(1);
    ASSERT_FALSE(main->isFlying);
    EXPECT_LT(cube->hp, hpBefore);
    std::vector<float> angles;
    for (PlasmaBallController* ball : gun.plasma.seperatePlasmaBullet) {
        ASSERT_NE(ball, nullptr);
        EXPECT_FALSE(ball->isMainBullet);
        EXPECT_NEAR(ball->damage, 10.0f * 0.5f, 1e-4f);
        // With x before z the angle is 0 along +z and 90 along +x.
        angles.push_back(std::atan2(ball->direction.x, ball->direction.z) * 180.0f / 3.14159265f);
    }
    ASSERT_EQ(angles.size(), 12u);
    EXPECT_NEAR(angles[0], 0.0f, 1e-3f) << "the first along the main ball's flight";
    for (std::size_t i = 1; i < angles.size(); ++i) {
        float step = angles[i] - angles[i - 1];
        // atan2 jumps from 180 to -180 on the way round: from 180 to -150 the step is -330, and
        // adding 360 gives the true 30.
        if (step < 0.0f) step += 360.0f;
        EXPECT_NEAR(step, 30.0f, 1e-3f);
    }
    // Ball 3 is turned 3 × 30 = 90 degrees from +z, which points along +x.
    EXPECT_NEAR(PlasmaLauncher::SeparateDirection({0.0f, 0.0f, 1.0f}, 3).x, 1.0f, 1e-5f);
    // The counter starts over: the next ball after ten more shots.
    FireShots(w, 9);
    EXPECT_EQ(gun.plasmaShotCount, 1);
    FireShots(w, 1);
    EXPECT_EQ(gun.plasmaShotCount, 2);
}

// With no cube on the field the ball flies until the map edge stops it, for which 200 frames, 4 s,
// are allowed.
TEST(TankTypes, AMainPlasmaBallThatMeetsTheEdgeStillBursts) {
    TankTestWorld w(static_cast<int>(Type::Plasma));
    auto& gun = WeaponOf<PlasmaWeaponController>(w);
    AimForward(w);
    gun.SetIsFireEnable(true);
    FireShots(w, 10);
    for (int i = 0; i < 200 && gun.plasma.plasmaMainBullet->isFlying; ++i) w.Frames(1);
    EXPECT_FALSE(gun.plasma.plasmaMainBullet->isFlying);
    // At the edge the forward balls burst at once; the backward ones fly on.
    int flying = 0;
    for (PlasmaBallController* ball : gun.plasma.seperatePlasmaBullet) flying += ball->isFlying;
    // A burst that had not happened would leave no small ball in flight, so one still flying shows
    // the split took place.
    EXPECT_GT(flying, 0);
    gun.ResetWeapon();
    // A reset has to stop balls in mid-flight too, or they would go on into the next battle.
    for (PlasmaBallController* ball : gun.plasma.seperatePlasmaBullet) EXPECT_FALSE(ball->isFlying);
}

// The required count is 4, so the first four shots bring salvo 1 and the next four salvo 2. The
// count does not depend on there being a target.
TEST(TankTypes, TheMissilePodLaunchesASalvoEveryRequiredShotsAtTheCubes) {
    TankTestWorld w(static_cast<int>(Type::MammothMk2));
    auto& gun = WeaponOf<MammothMK2WeaponController>(w);
    SwarmMissilePodController& pod = *gun.swarmMissilePod;
    gun.SetIsFireEnable(true);
    // No cube: the salvo still runs (the pod rises and sinks) but launches nothing.
    FireShots(w, 4);
    EXPECT_EQ(pod.salvoCount, 1);
    // Long enough for the pod to rise and sink again, so the second salvo does not meet a running
    // one.
    w.Seconds(2.0f);
    EXPECT_FALSE(pod.IsSalvoRunning());
    for (SwarmMissileController* m : pod.swarmMissile) EXPECT_FALSE(m->isEnabled);

    EnemyController* cube = w.Cube({4.0f, 0.0f, 4.0f});
    DamageLedger::Instance->Clear();
    FireShots(w, 4);
    EXPECT_EQ(pod.salvoCount, 2);
    // Gives the missiles time to launch, fly and hit.
    w.Seconds(4.0f);
    EXPECT_GT(Dealt(Ability::SwarmMissile), 0.0);
    EXPECT_LT(cube->hp, 1.0e6f);
    // The pod damage carries the attack-up factor of the gun.
    EXPECT_NEAR(pod.damage, 10.0f * 0.8f, 1e-4f);
}

// The cube 20 units away stays on the field throughout and must not draw an arc; the counts of 1
// and 2 come from the near cubes alone. Disabling fire drops the arcs within two frames.
TEST(TankTypes, TeslaArcsHoldTheCubesInRangeOneEach) {
    TankTestWorld w(static_cast<int>(Type::Tesla));
    auto& gun = WeaponOf<TeslaWeaponController>(w);
    LightningBoltController& bolt = *gun.lightningBolt;
    EnemyController* near = w.Cube({2.0f, 0.0f, 0.0f});
    w.Cube({20.0f, 0.0f, 0.0f});
    w.Frames(2);
    EXPECT_EQ(bolt.ActiveArcCount(), 0) << "bolts rest while the gun may not fire";
    gun.SetIsFireEnable(true);
    w.Frames(2);
    EXPECT_EQ(bolt.ActiveArcCount(), 1) << "one cube in range, one arc";
    w.Cube({-2.0f, 0.0f, 1.0f});
    w.Frames(2);
    EXPECT_EQ(bolt.ActiveArcCount(), 2) << "a second cube takes the free arc";
    const float before = near->hp;
    w.Seconds(1.0f);
    EXPECT_LT(near->hp, before);
    EXPECT_NEAR(bolt.damage, 10.0f * 0.5f, 1e-4f);
    gun.SetIsFireEnable(false);
    w.Frames(2);
    EXPECT_EQ(bolt.ActiveArcCount(), 0);
}

// The laser comes on the sixth shot. The three drones are out from the start of the battle, before
// any shot, and ResetWeapon calls them back.
TEST(TankTypes, PhotonCruiserLasersEveryRequiredShotsAndItsDronesHunt) {
    TankTestWorld w(static_cast<int>(Type::PhotonCruiser));
    auto& gun = WeaponOf<LaserTankWeaponController>(w);
    ASSERT_EQ(gun.scavengerDroneList.size(), 3u);
    for (ScavengerDroneController* d : gun.scavengerDroneList) EXPECT_TRUE(d->isEnabled);
    AimForward(w);
    EnemyController* cube = w.Cube({0.0f, 0.0f, 8.0f});
    gun.SetIsFireEnable(true);
    FireShots(w, 5);
    EXPECT_EQ(gun.laserShotCount, 0);
    FireShots(w, 1);
    EXPECT_EQ(gun.laserShotCount, 1);
    // Read one frame after the laser came on, so touches from that first frame are left out of the
    // difference.
    const int hitsBefore = gun.laser->hitCount;
    w.Seconds(1.0f);
    // On for the first 0.2 s, then back on every other flicker of 0.05 s (0.06 s in steps of
    // 0.02): a cube standing in the beam is touched about every 0.12 s.
    EXPECT_GE(gun.laser->hitCount - hitsBefore, 5);
    // One second at a touch about every 0.12 s gives some 8 hits; the range from 5 to 9 leaves
    // room for where the flickers fall.
    EXPECT_LE(gun.laser->hitCount - hitsBefore, 9);
    // FireShots ran one frame after the shot and 50 more follow, 1.02 s in all, just past the
    // laser's 1 s.
    EXPECT_FALSE(gun.laser->isEnabled);
    EXPECT_LT(cube->hp, 1.0e6f);
    gun.ResetWeapon();
    for (ScavengerDroneController* d : gun.scavengerDroneList) EXPECT_FALSE(d->isEnabled);
}

// The contact is reported by calling CollisionToEnemy directly, so the test sets the moment of
// each one. The second call comes in the same instant and must start no new wave.
TEST(TankTypes, SonicShockWavePushesAtMostEveryHalfSecond) {
    TankTestWorld w(static_cast<int>(Type::Sonic));
    auto& gun = WeaponOf<SonicWeaponController>(w);
    EXPECT_TRUE(w.tank->IsAbilitySelected(Ability::Shield));
    EnemyController* cube = w.Cube({2.0f, 0.0f, 0.0f}, 100.0f);
    DamageLedger::Instance->Clear();
    gun.CollisionToEnemy();
    gun.CollisionToEnemy();
    EXPECT_EQ(gun.sonicShock->playCount, 1);
    w.Frames(3);
    EXPECT_EQ(gun.sonicShock->hitCount, 1) << "the cube is met once per wave";
    // The wave takes 0.1 from the 100, and the ledger books the same amount.
    EXPECT_NEAR(cube->hp, 99.9f, 1e-4f);
    EXPECT_NEAR(Dealt(Ability::ShockWave), 0.1, 1e-4);
    // With the three frames above this makes 0.56 s since the first wave, just past the half
    // second.
    w.Seconds(0.5f);
    gun.CollisionToEnemy();
    EXPECT_EQ(gun.sonicShock->playCount, 2);
}

// The shells and the salvo run on separate clocks: shells go by a cool-down of 1 s while fire is
// enabled, the salvo by the gun's shots. No shot is fired in the first part, so the five that
// follow count from zero.
TEST(TankTypes, BattleShipBombardsCubesInRangeAndFiresItsSalvoBallsApart) {
    TankTestWorld w(static_cast<int>(Type::BattleShip));
    auto& gun = WeaponOf<BattleShipWeaponController>(w);
    AimForward(w);
    EnemyController* cube = w.Cube({3.0f, 0.0f, 3.0f});
    DamageLedger::Instance->Clear();
    gun.SetIsFireEnable(true);
    w.Seconds(1.0f);
    EXPECT_EQ(gun.armament.bombardCount, 0) << "the first shell waits out the cool-down";
    w.Seconds(0.5f);
    EXPECT_EQ(gun.armament.bombardCount, 1);
    // Time for the shell to come down on the cube.
    w.Seconds(1.0f);
    EXPECT_GT(Dealt(Ability::Bombard), 0.0);
    EXPECT_LT(cube->hp, 1.0e6f);

    // The salvo: three balls 0.3 s apart on the fifth shot; a wave end stops the later ones.
    int fired = 0;
    FireShots(w, 5);
    // The salvo starts on the fifth shot, but its balls leave at about 0, 0.3 and 0.6 s.
    // colliderOn tells which of them are out.
    EXPECT_EQ(gun.armament.salvoCount, 1);
    w.Frames(2);
    for (BattleShipCannonBallController* b : gun.armament.cannonBall) fired += b->colliderOn;
    EXPECT_EQ(fired, 1);
    w.Seconds(0.3f);
    fired = 0;
    for (BattleShipCannonBallController* b : gun.armament.cannonBall) fired += b->colliderOn;
    EXPECT_EQ(fired, 2);
    // Some 0.36 s into the salvo two balls are out and the third is due at about 0.6 s. The wait
    // of 0.5 s goes well past that, so a ball that had not been called off would show.
    gun.SetIsFireEnable(false);
    w.Seconds(0.5f);
    EXPECT_FALSE(gun.armament.cannonBall[2]->colliderOn) << "no ball after the wave ended";
}

// The shell is launched while the far cube is the only target, and the other is put in its path
// afterwards. So the hit comes from the flight, not from the choice of target.
TEST(TankTypes, ABattleShipShellThatMeetsAnotherCubeOnItsWayHitsThatOne) {
    TankTestWorld w(static_cast<int>(Type::BattleShip));
    auto& gun = WeaponOf<BattleShipWeaponController>(w);
    EnemyController* far = w.Cube({6.0f, 0.0f, 0.0f});
    gun.SetIsFireEnable(true);
    // A cool-down already run out makes the shell leave in the next frame instead of after a
    // second.
    gun.armament.coolTime = -1.0f;
    w.Frames(1);
    ASSERT_EQ(gun.armament.bombardCount, 1);
    EnemyController* between = w.Cube({3.0f, 0.0f, 0.0f});
    w.Seconds(1.0f);
    EXPECT_LT(between->hp, 1.0e6f);
    EXPECT_FLOAT_EQ(far->hp, 1.0e6f);
}

// The two trails are checked side by side with a tier-4 cube at the same spot: the fire trail
// passes it over because of its size, the frost trail slows it. Both trails are on as soon as the
// battle starts and off after ResetWeapon.
TEST(TankTypes, TrailsRunFromBattleStartToItsEndAndBigCubesNeverBurn) {
    {
        TankTestWorld w(static_cast<int>(Type::BlazeTank));
        auto& gun = WeaponOf<BlazeWeaponController>(w);
        EXPECT_TRUE(gun.blaze->isOn);
        // Without this a cube touching the tank would hurt it and be destroyed before the trail
        // could act on it.
        w.tank->invincibilityTime = 100.0f;  // cubes touching the tank stay on the field
        EnemyController* big = w.Cube({0.0f, 0.0f, -0.5f}, 1.0e6f, 4);
        ASSERT_GE(big->EnemySize(), 1.0f);
        w.Seconds(1.0f);
        EXPECT_EQ(gun.blaze->effectCount, 0) << "a cube of size 1 or more never burns";
        // A tier-1 cube in nearly the same place does burn, so the zero above is due to the size
        // and not to the position.
        w.Cube({0.0f, 0.0f, -0.2f});
        w.Seconds(0.3f);
        EXPECT_GT(gun.blaze->effectCount, 0);
        gun.ResetWeapon();
        EXPECT_FALSE(gun.blaze->isOn);
    }
    {
        TankTestWorld w(static_cast<int>(Type::Frost));
        auto& gun = WeaponOf<FrostTankWeaponController>(w);
        EXPECT_TRUE(gun.frost->isOn);
        w.tank->invincibilityTime = 100.0f;
        w.Cube({0.0f, 0.0f, -0.5f}, 1.0e6f, 4);
        w.Seconds(0.3f);
        EXPECT_GT(gun.frost->effectCount, 0) << "frost slows a big cube whose centre is near";
        gun.ResetWeapon();
        EXPECT_FALSE(gun.frost->isOn);
    }
}

TEST(TankTypes, TheMinigunSpins1080DegreesASecond) {
    TankTestWorld w(static_cast<int>(Type::Gatling));
    auto& gun = WeaponOf<GatlingWeaponController>(w);
    ASSERT_NE(gun.minigun, nullptr);
    // The turn is measured by following the x axis of the minigun through its rotation.
    const glm::vec3 before = gun.minigun->localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    w.Frames(5);  // 0.1 s: 108 degrees
    const glm::vec3 after = gun.minigun->localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // acos gives angles from 0 to 180 degrees only, so the wait must keep the turn below half a
    // circle: 1080 × 0.1 = 108. The clamp keeps rounding from pushing the dot product past 1,
    // where acos has no value.
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f))), 108.0f, 0.5f);
}

}  // namespace
}  // namespace qs::test
