/*
 * Runs the battle's visual side without a window and checks where things end up: pooled effects,
 * the camera, the time of day, the ground around the arena and the assembled battlefield. Each
 * test builds its own world, advances it by frames or seconds where time matters, and reads
 * transforms and public fields. The first tests work on single components inside a BattleWorld;
 * the last three build scenery or the entire battle scene in a bare engine world. The active
 * UserConfig is shared beyond a world, so the test that replaces it also clears it at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BattleFixture.h"
#include "battle/DayNightController.h"
#include "battle/InGameCameraController.h"
#include "engine/render/ParticleSystem.h"

namespace qs::test {
namespace {

// Playing an effect takes the element at the front of its set and moves it to the back. The front
// is therefore the one used longest ago, and the back is the one just played.
TEST(EffectSets, SizesAndRotation) {
    BattleWorld b;
    for (int s = 0; s < FxManager::kSetCount; ++s) {
        const auto& set = b.fx->Elements(static_cast<FxManager::FxSet>(s));
        EXPECT_EQ(static_cast<int>(set.size()), FxManager::kSetSizes[s]) << s;
        for (const engine::GameObject* e : set) EXPECT_FALSE(e->activeSelf());
    }
    // Thirty-one hits in one frame: the thirty-first restarts the first.
    const auto& hits = b.fx->Elements(FxManager::FxSet::Hit);
    // Thirty plays bring the first element round to the front again, still active and still at x =
    // 0 where the first hit put it.
    engine::GameObject* first = hits.front();
    for (int i = 0; i < 30; ++i) b.fx->PlayHitFx(glm::vec3(float(i), 0.0f, 0.0f));
    EXPECT_EQ(hits.front(), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FLOAT_EQ(first->transform().position().x, 0.0f);
    // The sparks get a moment to age, so the next play has to restart an effect that is already
    // running rather than start a fresh one.
    b.Run(0.1f);
    auto* sparks = first->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    b.fx->PlayHitFx(glm::vec3(31.0f, 0.0f, 0.0f));
    EXPECT_EQ(hits.back(), first);
    EXPECT_FLOAT_EQ(first->transform().position().x, 31.0f);
    b.Frame();
    EXPECT_TRUE(sparks->IsPlaying());
    EXPECT_GT(sparks->ParticleCount(), 0);
}

TEST(EffectSets, ExplosionsRiseOneUnitAndSummonStopsAfterTwoSeconds) {
    BattleWorld b;
    b.fx->PlayEnemyExplosionFx(glm::vec3(1.0f, 0.0f, 2.0f));
    // The effect just played is at the back of its set. It was asked for at y = 0, so the height
    // of 1 comes from the lift alone.
    const engine::GameObject* explosion = b.fx->Elements(FxManager::FxSet::EnemyExplosion).back();
    EXPECT_FLOAT_EQ(explosion->transform().position().y, 1.0f);

    b.fx->PlaySummonFx(glm::vec3(0.0f), 3.0f);
    engine::GameObject* summon = b.fx->Elements(FxManager::FxSet::Summon).back();
    EXPECT_FLOAT_EQ(summon->transform().localScale().x, 3.0f);
    engine::ParticleEmitter& glow = summon->GetComponent<engine::ParticleSystem>()->Emitter();
    // The two checks, at 1.9 and 2.1 seconds, bracket the moment the glow stops. Only emission is
    // checked, since particles already in the air may outlive it.
    b.Run(1.9f);
    EXPECT_TRUE(glow.IsEmitting());
    b.Run(0.2f);
    EXPECT_FALSE(glow.IsEmitting());
}

// A camera with its anchors and a tank at the origin to follow. Lobby and shop share one anchor,
// so this rig cannot tell those two views apart. The objects belong to the world passed in, and
// the rig must not be used after it.
struct CameraRig {
    engine::GameObject* tank;
    engine::GameObject* anchorObject;
    InGameCameraController* camera;
    explicit CameraRig(BattleWorld& b) {
        tank = b.world.CreateObject("Tank");
        anchorObject = b.world.CreateObject("InGameAnchor");
        anchorObject->transform().SetPosition(glm::vec3(0.0f, 20.0f, -14.0f));
        anchorObject->transform().SetEulerAngles(glm::vec3(55.0f, 0.0f, 0.0f));
        engine::GameObject* lobby = b.world.CreateObject("LobbyAnchor");
        lobby->transform().SetPosition(glm::vec3(0.0f, 6.0f, -8.0f));
        camera = b.world.CreateObject("Camera")->AddComponent<InGameCameraController>();
        camera->inGameAngleAnchor = &anchorObject->transform();
        camera->lobbyAngleAnchor = &lobby->transform();
        camera->shopAngleAnchor = &lobby->transform();
        camera->SetTarget(&tank->transform());
    }
};

TEST(Camera, BattleViewFollowsTheTankAtSixtyFivePercent) {
    BattleWorld b;
    CameraRig rig(b);
    rig.tank->transform().SetPosition(glm::vec3(4.0f, 0.0f, 0.0f));
    rig.camera->SetAngleState(InGameCameraController::AngleState::InGame);
    const glm::vec3 anchor = rig.anchorObject->transform().position();
    // No frame has run since the state was set, so the camera is placed by SetAngleState itself.
    // It stands at the full 4 units and not at 65 percent of them, which would be 2.6.
    EXPECT_FLOAT_EQ(rig.camera->transform().position().x, anchor.x + 4.0f);  // the jump takes the full offset

    // With the tank at 10 the camera's goal is 10 * 0.65 = 6.5. After a tenth of a second it must
    // be on its way, strictly between its start at 4 and that goal, so it neither stands still nor
    // jumps.
    rig.tank->transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    b.Run(0.1f);
    const float early = rig.camera->transform().position().x;
    EXPECT_GT(early, 4.0f);
    EXPECT_LT(early, 6.5f);
    b.Run(3.0f);
    const glm::vec3 at = rig.camera->transform().position();
    // Only the sideways offset is added to the anchor; height and depth stay those of the anchor.
    EXPECT_NEAR(at.x, anchor.x + 6.5f, 1e-3f);
    EXPECT_NEAR(at.y, anchor.y, 1e-3f);
    EXPECT_NEAR(at.z, anchor.z, 1e-3f);
}

TEST(Camera, MenuViewsGlideToTheirAnchorAndSubTankViewStays) {
    BattleWorld b;
    CameraRig rig(b);
    rig.camera->SetAngleState(InGameCameraController::AngleState::InGame);
    // The field is written directly because SetAngleState would jump to the view. This way the
    // camera has to travel from height 20 to the lobby's 6 over the following frames.
    rig.camera->angleState = InGameCameraController::AngleState::Lobby;
    b.Run(4.0f);
    EXPECT_NEAR(rig.camera->transform().position().y, 6.0f, 1e-3f);

    // The position matches no anchor, so a camera that still glided anywhere would leave y = 2
    // within the second.
    rig.camera->transform().SetPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    rig.camera->angleState = InGameCameraController::AngleState::SubTankSelectUI;
    b.Run(1.0f);
    EXPECT_FLOAT_EQ(rig.camera->transform().position().y, 2.0f);
}

TEST(DayNight, OneMinuteDayPassesFromMorningToNoonInFifteenSeconds) {
    BattleWorld b;
    auto* cycle = b.world.CreateObject("DayNight")->AddComponent<DayNightController>();
    // Only the 6 and 12 o'clock lights are set, as the light is checked only between those two
    // hours. The later part of the test looks just at the clock and the day and night changes.
    cycle->lightInfo_06.dirLightIntensity = 0.5f;
    cycle->lightInfo_12.dirLightIntensity = 1.5f;
    cycle->lightInfo_06.ambientColor = glm::vec4(0.2f, 0.2f, 0.2f, 1.0f);
    cycle->lightInfo_12.ambientColor = glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
    cycle->lightInfo_06.dirLightRotation = glm::vec3(10.0f, 0.0f, 0.0f);
    cycle->lightInfo_12.dirLightRotation = glm::vec3(80.0f, 0.0f, 0.0f);
    cycle->dayNightMode = DayNightController::DayNightTestMode::CustomMinuteCycle;
    cycle->SetDayNightCycleMinute(1.0f);
    // Time of day runs from 0 to 1, so 0.25 is 6 o'clock. With a day of 60 seconds, noon at 0.5 is
    // 15 seconds away.
    cycle->SetCurrentNormalizedTime(0.25f);
    std::vector<DayNightController::DayNightState> changes;
    // Hooked up after the starting time is set, so the list holds only the changes that come from
    // the clock running on.
    cycle->OnChangeDayNight = [&](DayNightController::DayNightState s) { changes.push_back(s); };

    // 7.5 seconds are an eighth of the day, which brings the clock to 0.375, halfway between the
    // two lights. The intensity is then (0.5 + 1.5) / 2 = 1 and the angle (10 + 80) / 2 = 45.
    b.Run(7.5f, 0.01f);
    EXPECT_NEAR(cycle->currentLight.dirLightIntensity, 1.0f, 0.02f);
    EXPECT_NEAR(cycle->currentLight.dirLightRotation.x, 45.0f, 1.0f);
    b.Run(7.5f, 0.01f);
    EXPECT_NEAR(cycle->currentLight.dirLightIntensity, 1.5f, 0.02f);
    EXPECT_NEAR(cycle->currentLight.ambientColor.r, 0.6f, 0.01f);
    EXPECT_TRUE(changes.empty());

    b.Run(31.0f, 0.01f);  // past 18 o'clock (45 s into the minute)
    // The clock went from 30 to 61 seconds, so it has passed midnight as well as 18 o'clock. A
    // single entry shows that the night carries on across midnight without a second event.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], DayNightController::DayNightState::Night);
    b.Run(20.0f, 0.01f);  // wraps midnight, past 6 o'clock again
    // 81 seconds less one full day of 60 leave 21, which is 0.35: past 6 o'clock at 0.25 and short
    // of noon.
    EXPECT_LT(cycle->cycleNormalizeTime, 0.5f);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], DayNightController::DayNightState::Day);
}

// No mode is chosen here, so this also fixes the default of a new controller: its clock stands
// still until a running mode is set.
TEST(DayNight, FixedModeKeepsTheTimeOfDay) {
    BattleWorld b;
    auto* cycle = b.world.CreateObject("DayNight")->AddComponent<DayNightController>();
    cycle->SetCurrentNormalizedTime(0.6f);
    b.Run(5.0f);
    EXPECT_FLOAT_EQ(cycle->cycleNormalizeTime, 0.6f);
}

}  // namespace
}  // namespace qs::test

#include "battle/BattleSceneBuilder.h"
#include "battle/BattlefieldBuilder.h"
#include "battle/InGameGiftController.h"

namespace qs::test {
namespace {

// Every look's floor covers the ground around the arena, 600 units across, without a gap (the
// clear colour would show through) and reaches under the arena only along its edge (it would be
// shaded for nothing).
TEST(BattleScene, GroundStripsCoverTheFloorAroundTheArenaOnly) {
    engine::World world;
    const float mapWidth = 14.0f, mapHeight = 10.0f;
    for (engine::GameObject* look : BattlefieldBuilder::BuildSceneryTemplates(world, mapWidth, mapHeight)) {
        SCOPED_TRACE(look->name());
        std::vector<glm::vec4> strips;  // x0, z0, x1, z1
        for (std::size_t i = 0; i < look->transform().childCount(); ++i) {
            const engine::Transform& t = *look->transform().GetChild(i);
            if (t.gameObject().name() != "Ground") continue;
            // The scale is taken as the full width and depth of a strip centred on its position,
            // so half of it on each side gives the edges. Positions are local to the look.
            const glm::vec3 c = t.localPosition(), half = t.localScale() * 0.5f;
            strips.push_back({c.x - half.x, c.z - half.z, c.x + half.x, c.z + half.z});
        }
        ASSERT_EQ(strips.size(), 4u);
        // Counts the strips over a point. The vector's x, y, z, w hold x0, z0, x1, z1, so r.y and
        // r.w are depths. Edges count as covered, so a point on a shared edge may be counted
        // twice, which is why the outside check asks for at least one.
        auto covered = [&strips](float x, float z) {
            return std::count_if(strips.begin(), strips.end(), [x, z](const glm::vec4& r) {
                return x >= r.x && x <= r.z && z >= r.y && z <= r.w;
            });
        };
        auto check = [&](float x, float z) {
            // Between the two conditions lies a band 0.2 wide where strips may reach under the
            // arena's edge and nothing is checked. With a half width of 14 and z = 0, x = 13.75
            // must be bare, 14 is left open and 14.25 must be covered.
            const bool inArena = std::fabs(x) < mapWidth - 0.2f && std::fabs(z) < mapHeight - 0.2f;
            const bool outside = std::fabs(x) > mapWidth || std::fabs(z) > mapHeight;
            if (inArena) {
                // A failed ASSERT inside the lambda leaves only that call, so the loops carry on
                // and report the other bad points too.
                ASSERT_EQ(covered(x, z), 0) << x << ", " << z;
            }
            if (outside) {
                ASSERT_GE(covered(x, z), 1) << x << ", " << z;
            }
        };
        // Finely around the arena's edge, where the strips meet; coarsely out to the far end.
        for (float x = -mapWidth - 5.0f; x < mapWidth + 5.0f; x += 0.25f)
            for (float z = -mapHeight - 5.0f; z < mapHeight + 5.0f; z += 0.25f) check(x, z);
        // Steps of 4 from -299.5 end at 296.5. The half unit at the start keeps the samples just
        // inside the outer edge at 300.
        for (float x = -299.5f; x < 300.0f; x += 4.0f)
            for (float z = -299.5f; z < 300.0f; z += 4.0f) check(x, z);
    }
}

// The assembled battlefield plays waves: cubes come in, bounce and never leave the walls.
TEST(BattleScene, AssembledBattlefieldKeepsEveryCubeInside) {
    engine::World world;
    UserConfig config;
    config.cubeDefaultHp = 10.0f;
    config.cubeDefaultMoveSpeedTier1 = 5.0f;
    config.cubeMoveSpeedUpToWave = 0.5f;
    config.cubeCountToWave = {12, 12, 12, 12, 12, 12, 12, 12, 12};
    // The config is a local handed over by address, so it has to stay alive while it is the active
    // one. The call at the end clears it before the local goes away.
    UserConfig::SetInstance(&config);
    auto* flow = world.CreateObject("InGameManager")->AddComponent<InGameManager>();
    flow->StageIndex = 6;
    engine::GameObject* camera = world.CreateObject("Camera");
    const BattleSceneBuilder::Objects o =
        BattleSceneBuilder::Build(world, flow->MapWidth, flow->MapHeight, camera, nullptr);
    ASSERT_NE(o.bgObj, nullptr);
    EXPECT_TRUE(o.bgObj->activeInHierarchy());
    EXPECT_GT(o.bgObj->transform().childCount(), 10u);
    EXPECT_EQ(o.fx->sceneryTemplates.size(), 3u);
    EXPECT_FALSE(o.gift->GetIsActive());
    EXPECT_EQ(o.tutorial->TutorialPointList.size(), 5u);

    o.enemies->GenerateEnemyWave(4);
    // Read right after the wave is made, before any frame, so it is the size of the full wave.
    // Nothing shoots in this scene, so the same number must be left at the end.
    const std::size_t count = o.enemies->EnemyList().size();
    ASSERT_GT(count, 0u);
    // One frame by hand, in the engine's order: the fixed steps due for this time are used up
    // first, then update, sequences, late update and end of frame.
    auto frame = [&world] {
        world.BeginFrame(1.0 / 60.0);
        while (world.StepFixed()) {
        }
        world.UpdatePhase();
        world.SequencePhase();
        world.LateUpdatePhase();
        world.EndOfFramePhase();
    };
    // 1800 frames of a sixtieth of a second make 30 seconds of play. The walls are checked in each
    // frame, since a cube could slip out and come back between rarer looks. The 0.2 leaves room
    // for a small overshoot at the bounce.
    for (int i = 0; i < 60 * 30; ++i) {
        frame();
        for (const EnemyController* e : o.enemies->EnemyList()) {
            const glm::vec3 p = e->transform().position();
            ASSERT_LE(std::fabs(p.x), flow->MapWidth + 0.2f) << i;
            ASSERT_LE(std::fabs(p.z), flow->MapHeight + 0.2f) << i;
        }
    }
    EXPECT_EQ(o.enemies->EnemyList().size(), count);
    for (const EnemyController* e : o.enemies->EnemyList()) EXPECT_TRUE(e->IsEnabled);
    UserConfig::SetInstance(nullptr);
}

}  // namespace
}  // namespace qs::test

#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"

namespace qs::test {
namespace {

// The battle view at any window shape shows the whole field across: every point of its walls
// projects inside the picture, whether the window is a phone held either way, 16:9 or wider.
TEST(BattleCamera, TheFieldsSidesStayInViewAtEveryAspect) {
    engine::World world;
    engine::RenderWorld renderWorld;
    renderWorld.Attach(world);
    auto* flow = world.CreateObject("InGameManager")->AddComponent<InGameManager>();
    engine::GameObject* cameraObject = world.CreateObject("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 50.0f;  // as the game scene sets it
    const BattleSceneBuilder::Objects o =
        BattleSceneBuilder::Build(world, flow->MapWidth, flow->MapHeight, cameraObject, nullptr);
    ASSERT_NE(o.camera, nullptr);
    // Setting the state places the camera at once, so the test can project points without running
    // a frame.
    o.camera->SetAngleState(InGameCameraController::AngleState::InGame);
    const float w = flow->MapWidth, h = flow->MapHeight;
    const glm::vec2 windows[] = {{1280, 720}, {1920, 1080}, {1080, 2340}, {720, 1280},
                                 {1024, 768}, {2340, 1080}, {3440, 1080}, {1000, 1000}};
    for (const glm::vec2& size : windows) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        // The size is set before View is called, and the view is taken anew for each window,
        // because the framing depends on the window's shape.
        renderWorld.viewportSize = size;
        const engine::CameraView view = camera->View();
        // The side walls from the near corner to the far one, the near and far walls' ends.
        float leftmost = 1.0f, rightmost = 0.0f;
        // The side walls are sampled at both corners and between them. The near and far walls need
        // only their ends: a straight wall in front of the camera stays straight when projected,
        // so it lies inside the picture if both ends do.
        for (float z = -h; z <= h; z += h / 4.0f) {
            for (float x : {-w, w}) {
                const glm::vec3 p = view.WorldToViewportPoint({x, 0.0f, z});
                EXPECT_GE(p.x, 0.0f) << x << "," << z;
                EXPECT_LE(p.x, 1.0f) << x << "," << z;
                EXPECT_GE(p.y, 0.0f) << x << "," << z;
                EXPECT_LE(p.y, 1.0f) << x << "," << z;
                // A point behind the camera can also project to between 0 and 1, so the depth has
                // to be positive for the checks above to mean anything.
                EXPECT_GT(p.z, 0.0f);
                leftmost = std::min(leftmost, p.x);
                rightmost = std::max(rightmost, p.x);
            }
        }
        // Not framed needlessly small either: a tall window's field still spans most of its width.
        if (size.x < size.y) {
            // Together the two limits make the field span more than 60 percent of a tall window.
            // This applies to 1080x2340 and 720x1280; the square window does not count as tall.
            EXPECT_LT(leftmost, 0.2f);
            EXPECT_GT(rightmost, 0.8f);
        }
    }
}

}  // namespace
}  // namespace qs::test
